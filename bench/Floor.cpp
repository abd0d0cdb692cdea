// The least an SDL2 window doing the game's job can cost: the same window and
// drawing path (the window's own surface, a colour-keyed sprite, only the
// changed rectangle sent), the same 1/64 s heartbeat, a 130 x 27 sprite moving
// 4 px a step across and back. Nothing else: no rules, no caption, no keys.

#include <SDL.h>

#include <cstdio>

#include "shell/Unit1.h"

int main()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* Window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          TForm1::DesignClientWidth, TForm1::DesignClientHeight, 0);
    SDL_Surface* Surface = Window != nullptr ? SDL_GetWindowSurface(Window) : nullptr;
    SDL_Surface* Sprite = SDL_CreateRGBSurfaceWithFormat(0, 130, 27, 32, SDL_PIXELFORMAT_RGB888);
    if (Surface == nullptr || Sprite == nullptr) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(Sprite, nullptr, 0xFFFFFF);
    SDL_Rect Body{0, 2, 130, 23};
    SDL_FillRect(Sprite, &Body, 0x0000FF);
    SDL_SetColorKey(Sprite, SDL_TRUE, 0xFFFFFF);
    const Uint32 Background = SDL_MapRGB(Surface->format, clBtnFace.R, clBtnFace.G, clBtnFace.B);
    SDL_FillRect(Surface, nullptr, Background);
    SDL_UpdateWindowSurface(Window);

    SDL_Rect At{0, 0, 130, 27};
    // The alien turns where the game's does: by the window's outer width.
    const int Turn = TForm::OuterWidth(TForm1::DesignClientWidth);
    int Step = 4;
    Uint64 Beat = 0;
    const Uint64 Start = SDL_GetTicks64();
    for (;;) {
        SDL_Event Event;
        while (SDL_PollEvent(&Event))
            if (Event.type == SDL_QUIT || (Event.type == SDL_WINDOWEVENT && Event.window.event == SDL_WINDOWEVENT_CLOSE))
                return 0;
        const Uint64 Now = SDL_GetTicks64() - Start;
        if (Now * 64 / 1000 > Beat) {
            Beat = Now * 64 / 1000;
            SDL_Rect Dirty = At;
            At.x += Step;
            if (At.x + Step < 0 || At.x + Step + 130 + 10 > Turn)
                Step = -Step;
            SDL_UnionRect(&Dirty, &At, &Dirty);
            SDL_FillRect(Surface, &Dirty, Background);
            SDL_Rect To = At;
            SDL_BlitSurface(Sprite, nullptr, Surface, &To);
            SDL_UpdateWindowSurfaceRects(Window, &Dirty, 1);
        }
        const Uint64 Next = (Beat + 1) * 1000 / 64 + ((Beat + 1) * 1000 % 64 != 0);
        const Uint64 Left = Next > Now ? Next - Now : 0;
        if (Left > 0 && SDL_WaitEventTimeout(&Event, static_cast<int>(Left))) {
            if (Event.type == SDL_QUIT || (Event.type == SDL_WINDOWEVENT && Event.window.event == SDL_WINDOWEVENT_CLOSE))
                return 0;
        }
    }
}
