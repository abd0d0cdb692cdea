// The pictures a painter has made for the form's sprites, one for each, at
// the size the sprite is drawn: a frame only copies them, and a picture is
// made again only when its sprite shows another picture or size (a scaled
// copy cut by a changed area could pick other pixels than the whole one).
// TPrepared is the backend's own kind of picture; Free lets go of one.
#pragma once

#include <unordered_map>
#include <vector>

#include "ChangedAreas.h"

template <class TPrepared>
class TPictureCache {
public:
    using TFree = void (*)(TPrepared);

    explicit TPictureCache(TFree Free) : FFree(Free) {}
    ~TPictureCache()
    {
        for (auto& Entry : FPictures)
            if (Entry.second.Made)
                FFree(Entry.second.Prepared);
    }
    TPictureCache(const TPictureCache&) = delete;
    TPictureCache& operator=(const TPictureCache&) = delete;

    // The sprite's picture as Look shows it; Make() makes it when there is
    // none for that picture and size. When Make raises, none is kept.
    template <class TMake>
    const TPrepared& Get(const TImage* Sprite, const TLook& Look, TMake Make)
    {
        TEntry& Entry = FPictures[Sprite];
        if (Entry.Made && Entry.Look.SamePicture(Look))
            return Entry.Prepared;
        if (Entry.Made) {
            FFree(Entry.Prepared);
            Entry.Made = false;
        }
        Entry.Prepared = Make();
        Entry.Look = Look;
        Entry.Made = true;
        return Entry.Prepared;
    }

    // The sprites that have left the form: their pictures go.
    void Forget(const std::vector<const TImage*>& Gone)
    {
        for (const TImage* Sprite : Gone) {
            auto It = FPictures.find(Sprite);
            if (It == FPictures.end())
                continue;
            if (It->second.Made)
                FFree(It->second.Prepared);
            FPictures.erase(It);
        }
    }

private:
    struct TEntry {
        TPrepared Prepared{};
        TLook Look;  // what Prepared was made for
        bool Made = false;
    };

    TFree FFree;
    std::unordered_map<const TImage*, TEntry> FPictures;
};
