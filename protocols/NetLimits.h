#pragma once

#include <wx/string.h>

namespace qor {

// How long a connection may stall, and how far a server may lead a listing
// or a folder walk. Read once from the user's registry file, then the
// machine's, under
//
//   [Software\Qorsoft\Olvex\Network]
//   Connect Timeout=<seconds>      to open the connection and log in
//   Response Timeout=<seconds>     for each server reply
//   Low Speed Timeout=<seconds>    a transfer moving under a byte a second
//   Listing Entry Limit=<entries>  in one folder's listing
//   Listing Byte Limit=<bytes>     of one folder's listing text
//   Listing Time Limit=<seconds>   that one folder's listing may take
//   Folder Depth Limit=<levels>    below the folder a walk starts in
//   Folder Entry Limit=<entries>   that one walk visits in all
//   Folder Walk Time Limit=<seconds> that one walk may take, its downloads included
//   Folder Walk Byte Limit=<bytes> that one walk may hold of what it found
//
// A missing or malformed value (not a positive whole number) takes its default.
struct NetLimits {
    long connectTimeout = 30;
    long responseTimeout = 30;
    long lowSpeedTimeout = 30;
    // A listing item with its texts takes about a kilobyte.
    long listingEntryLimit = 100000;
    long listingByteLimit = 64L << 20;
    long listingSeconds = 600;
    int folderDepthLimit = 64;
    // A walk keeps an entry in about a hundred bytes and its name: a real
    // tree of a million entries (about 120 MB) fits; a server that makes up
    // folders with long names meets the bytes within minutes, and one with
    // short names the time, which a real tree of a million entries takes
    // about half of over a fast link.
    long folderEntryLimit = 2000000;
    long folderWalkSeconds = 30 * 60;
    long folderWalkBytes = 256L << 20;
};

NetLimits GetNetLimits();
// Replaces the limits for the rest of the process (tests shorten them).
void SetNetLimits(const NetLimits& limits);

// The bounds a listing or a folder walk stops at.
enum class NetBound { ListingEntries, ListingBytes, ListingTime, WalkDepth, WalkEntries, WalkBytes, WalkTime };

// What a stop at `bound` tells the user: which bound it was, its value in
// `limits`, and the setting that raises it.
wxString NetBoundMessage(NetBound bound, const NetLimits& limits);

}  // namespace qor
