# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=Symbol -P EmbedFile.cmake
# Writes a C++ source that holds the input's bytes as a TEmbeddedFile.
file(READ "${INPUT}" HEX HEX)
string(LENGTH "${HEX}" LEN)
math(EXPR SIZE "${LEN} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," BYTES "${HEX}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n" BYTES "${BYTES}")
file(WRITE "${OUTPUT}" "#include \"Assets.h\"\n\nstatic const unsigned char Data[] = {\n${BYTES}\n};\nconst TEmbeddedFile ${NAME}{Data, ${SIZE}};\n")
