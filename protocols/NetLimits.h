#pragma once

namespace qor {

// How long a connection may stall and how deep a folder walk may go. Read
// once from the user's registry file, then the machine's, under
//
//   [Software\Qorsoft\Olvex\Network]
//   Connect Timeout=<seconds>      to open the connection and log in
//   Response Timeout=<seconds>     for each server reply
//   Low Speed Timeout=<seconds>    a transfer moving under a byte a second
//   Folder Depth Limit=<levels>    below the folder a walk starts in
//
// A missing or malformed value (not a positive whole number) takes its default.
struct NetLimits {
    long connectTimeout = 30;
    long responseTimeout = 30;
    long lowSpeedTimeout = 30;
    int folderDepthLimit = 64;
};

NetLimits GetNetLimits();
// Replaces the limits for the rest of the process (tests shorten them).
void SetNetLimits(const NetLimits& limits);

}  // namespace qor
