# cmake -DDRAW=zarnok_draw_assets -DSOURCE=assets -DWORK=folder -P CompareDrawn.cmake
# Draws the pictures and the icon afresh and fails if any committed file differs.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${DRAW}" "${WORK}" RESULT_VARIABLE RC)
if(NOT RC EQUAL 0)
    message(FATAL_ERROR "${DRAW} failed: ${RC}")
endif()
foreach(FILE alien.bmp player.bmp shot.bmp error.bmp zarnok.ico zarnok.png zarnok-64.png zarnok-128.png zarnok-256.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${FILE}" "${SOURCE}/${FILE}" RESULT_VARIABLE DIFFERS)
    if(DIFFERS)
        message(SEND_ERROR "${FILE} is not what the drawing program draws; run the redraw_assets target")
    endif()
endforeach()
