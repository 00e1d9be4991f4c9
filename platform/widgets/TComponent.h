#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/LayoutDocument.h"
#include "platform/widgets/TObject.h"

// A named part of a window that an owner frees. Components are built from a
// layout: SetProperty takes each stored property in turn, EventSlot names the
// events a handler can be bound to.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override { DestroyComponents(); }

    std::string_view ClassName() const noexcept override { return "TComponent"; }

    std::string Name;
    TComponent* Owner() const noexcept { return owner_; }

    // Takes ownership; components are freed in the reverse order of insertion.
    TComponent* InsertComponent(std::unique_ptr<TComponent> component)
    {
        components_.push_back(std::move(component));
        return components_.back().get();
    }
    const std::vector<std::unique_ptr<TComponent>>& Components() const noexcept { return components_; }

    // Stored properties; an unknown one is an error, never ignored.
    virtual void SetProperty(const LayoutProperty& property) { UnknownProperty(property); }
    virtual TNotifyEvent* EventSlot(std::string_view /*event*/) { return nullptr; }

protected:
    [[noreturn]] void UnknownProperty(const LayoutProperty& property) const
    {
        FailAtLayoutLine(property.Line, std::string(ClassName()) + " has no property " + property.Name);
    }

    void DestroyComponents()
    {
        while (!components_.empty())
            components_.pop_back();
    }

private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};
