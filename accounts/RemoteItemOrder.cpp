/*
 * Orders two remote entries by kind, then by the chosen column.
 */
#include "accounts/RemoteItemOrder.h"

namespace {

bool EarlierDate(const wxDateTime& a, const wxDateTime& b)
{
    if (!b.IsValid())
        return false;
    // Two unknown dates never reach this line, so neither comes before the other.
    return !a.IsValid() || a.IsEarlierThan(b);
}

bool AscendingBefore(const qor::NetFileItem& a, const qor::NetFileItem& b, int column)
{
    switch (column) {
    case 0: return a.Name.CmpNoCase(b.Name) < 0;
    case 1: return a.Size < b.Size;
    case 2: return EarlierDate(a.Modified, b.Modified);
    case 3: return a.KindText.CmpNoCase(b.KindText) < 0;
    default: return false;
    }
}

}  // namespace

bool CompareRemoteItems(const qor::NetFileItem& a, const qor::NetFileItem& b, int column)
{
    if (a.Kind != b.Kind)
        return a.Kind < b.Kind;
    // Column 5 is size with the entries swapped. Negating the result instead would put equal
    // entries before each other, which breaks a sort.
    if (column >= 4 && column <= 7)
        return AscendingBefore(b, a, column - 4);
    return AscendingBefore(a, b, column);
}
