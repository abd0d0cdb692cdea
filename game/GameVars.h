// Everything the game remembers between events, as one record so that every
// game starts from a fresh one, and the list of shots in flight.
#pragma once

#include <cstdint>

class TImage;

struct TShotNode {
    TImage* Image;    // the shot's sprite, destroyed when the node leaves the list
    TShotNode* Next;  // the next newer shot; null in the newest
};

struct TGameVars {
    TGameVars() = default;
    TGameVars(const TGameVars&) = delete;
    TGameVars& operator=(const TGameVars&) = delete;
    ~TGameVars();

    TShotNode* ShotHead = nullptr;  // oldest shot in flight
    TShotNode* ShotTail = nullptr;  // newest shot in flight
    float StartInterval = 0.01f;    // seconds per alien step at the start of every game
    float NextAlienInterval = StartInterval;  // what the next alien starts with after a kill
    float AlienInterval = StartInterval;      // seconds per step of the current alien
    float ShotInterval = 0.01f;     // seconds per shot step
    std::int32_t Score = 0;         // aliens shot down this game
    std::int32_t LastShotStep = 0;  // GameClock at the last shot step, start or resume
    std::int32_t LastAlienStep = 0; // GameClock at the last alien step, start or resume
    // Kept beside the clock readings rather than read from a zero reading: the
    // clock reads 0 right after start-up, and the game must run then.
    bool Paused = true;
};

// Adds a freshly fired shot at the newest end.
void AppendShot(TGameVars& Game, TShotNode* Node);
// Takes P out of the list (Prev is the kept node before it, or null),
// destroys its sprite and frees it; returns the node that followed it.
TShotNode* RemoveShot(TGameVars& Game, TShotNode* Prev, TShotNode* P);
// Removes every shot, destroying their sprites.
void ClearShots(TGameVars& Game);

void Pause(TGameVars& Game);
// Both clock readings restart from now, so nothing jumps after a pause.
void Resume(TGameVars& Game);
