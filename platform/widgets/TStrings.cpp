/*
 * Batches list changes so that each replacement reaches OnChanged once, after its outermost
 * EndUpdate.
 */
#include "platform/widgets/TStrings.h"

#include "platform/widgets/TextLines.h"

#include <utility>

void TStrings::LoadFromBytes(std::string_view bytes)
{
    // Clear and every Add are one batch, so the owner hears of one change.
    const TStringsUpdate update(*this);
    Clear();
    for (std::string_view line : SplitTextLines(bytes))
        Add(line);
}

void TStrings::LoadFromBytes(ByteBuffer&& bytes)
{
    // The moved bytes live in this local and are released when it returns.
    const ByteBuffer owned = std::move(bytes);
    LoadFromBytes(owned.View());
}

void TStrings::Assign(const std::vector<std::string>& lines)
{
    const TStringsUpdate update(*this);
    Clear();
    for (const std::string& line : lines)
        Add(line);
}

void TStrings::EndUpdate()
{
    // An EndUpdate with no open batch does nothing. OnChanged runs only if a change came during
    // the batch.
    if (updateCount_ > 0 && --updateCount_ == 0 && pending_) {
        pending_ = false;
        OnChanged();
    }
}

void TStrings::Changed()
{
    if (updateCount_ > 0)
        pending_ = true;
    else
        OnChanged();
}

void TStrings::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError("List index (" + std::to_string(index) + ") out of bounds");
}

std::string TStringList::Strings(int index) const
{
    CheckIndex(index);
    return lines_[static_cast<std::size_t>(index)];
}

void TStringList::Add(std::string_view line)
{
    lines_.emplace_back(line);
    Changed();
}

void TStringList::Clear()
{
    lines_.clear();
    Changed();
}
