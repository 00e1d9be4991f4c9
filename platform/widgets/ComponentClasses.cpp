/*
 * Maps class names to factories through a constant table. CreateComponentOfClass scans that table
 * for the name and calls the matching factory, which makes a component of that type with the given
 * owner.
 */
#include "platform/widgets/ComponentClasses.h"

#include <array>

#include "platform/widgets/TButton.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TListBox.h"
#include "platform/widgets/TMemo.h"
#include "platform/widgets/TOpenDialog.h"
#include "platform/widgets/TRadioGroup.h"

namespace {

struct ComponentClass {
    std::string_view Name;
    std::unique_ptr<TComponent> (*Create)(TComponent* owner);
};

// The name comes from T::kClassName. The factory is a captureless lambda, so it turns into a plain
// function pointer and the table can be constexpr.
template <class T>
constexpr ComponentClass Class()
{
    return {T::kClassName, [](TComponent* owner) -> std::unique_ptr<TComponent> { return std::make_unique<T>(owner); }};
}

constexpr std::array kClasses = {
    Class<TLabel>(),      Class<TEdit>(),    Class<TButton>(), Class<TCheckBox>(),
    Class<TRadioGroup>(), Class<TListBox>(), Class<TMemo>(),   Class<TOpenDialog>(),
};

} // namespace

std::unique_ptr<TComponent> CreateComponentOfClass(std::string_view className, TComponent* owner)
{
    // This is a linear scan of the eight entries. Should two entries share a name, the first one
    // wins; a name with no entry falls through to nullptr.
    for (const ComponentClass& c : kClasses)
        if (c.Name == className)
            return c.Create(owner);
    return nullptr;
}
