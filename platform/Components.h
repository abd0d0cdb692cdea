// The ownership tree of the window system's objects: an owner destroys the
// components it owns when it goes, and a component leaves its owner when it is
// destroyed first.
#pragma once

#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::vector<TComponent*>& Components() const { return FComponents; }

private:
    TComponent* FOwner;
    std::vector<TComponent*> FComponents;
};
