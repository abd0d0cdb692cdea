#include "Components.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner != nullptr)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    // Newest first, so that a component never outlives what it was made from.
    while (!FComponents.empty()) {
        TComponent* Child = FComponents.back();
        FComponents.pop_back();
        Child->FOwner = nullptr;
        delete Child;
    }
    if (FOwner != nullptr) {
        auto& Siblings = FOwner->FComponents;
        Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
    }
}
