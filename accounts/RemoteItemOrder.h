#pragma once

#include "Net/NetFileItem.h"

// Whether `a` comes before `b` in a remote list sorted by `column`: the kind
// first (the up-folder entry, then folders, links and files, whatever the
// direction), then column 0 name, 1 size, 2 date and 3 type text ascending,
// 4 to 7 the same descending. Names and type texts ignore letter case; an
// unknown date comes before every known one. Sort with a stable sort so equal
// entries keep their listing order.
bool CompareRemoteItems(const qor::NetFileItem& a, const qor::NetFileItem& b, int column);

struct RemoteItemLess {
    int column = 0;
    bool operator()(const qor::NetFileItem& a, const qor::NetFileItem& b) const
    {
        return CompareRemoteItems(a, b, column);
    }
};
