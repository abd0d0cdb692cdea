#include "GameVars.h"

#include "platform/GameClock.h"
#include "platform/Image.h"

TGameVars::~TGameVars()
{
    // Shots still in flight when the game goes: their sprites belong to the
    // application and go with the window; only the records are ours to free.
    for (TShotNode* P = ShotHead; P != nullptr;) {
        TShotNode* Next = P->Next;
        delete P;
        P = Next;
    }
}

void AppendShot(TGameVars& Game, TShotNode* Node)
{
    if (Game.ShotTail != nullptr)
        Game.ShotTail->Next = Node;
    Node->Next = nullptr;
    Game.ShotTail = Node;
    if (Game.ShotHead == nullptr)
        Game.ShotHead = Node;
}

TShotNode* RemoveShot(TGameVars& Game, TShotNode* Prev, TShotNode* P)
{
    if (Prev != nullptr)
        Prev->Next = P->Next;
    else
        Game.ShotHead = P->Next;
    if (P->Next == nullptr)
        Game.ShotTail = Prev;
    delete P->Image;
    TShotNode* Next = P->Next;
    delete P;
    return Next;
}

void ClearShots(TGameVars& Game)
{
    TShotNode* P = Game.ShotHead;
    while (P != nullptr) {
        Game.ShotTail = P->Next;
        delete P->Image;
        delete P;
        P = Game.ShotTail;
    }
    Game.ShotHead = nullptr;
}

void Pause(TGameVars& Game)
{
    Game.Paused = true;
}

void Resume(TGameVars& Game)
{
    Game.LastShotStep = GameClock();
    Game.LastAlienStep = GameClock();
    Game.Paused = false;
}
