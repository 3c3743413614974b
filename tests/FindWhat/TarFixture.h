#pragma once

#include <string>
#include <vector>

namespace olvex::test {

// One entry of a hand-made tar archive: any name, even one the system tar
// would refuse to write.
struct RawTarEntry {
    std::string Name;
    std::string Data;
    char Type = '0';
    long long ModTime = 1700000001;
};

// The bytes of an uncompressed ustar archive holding `entries`, end marker
// included.
std::string MakeRawTar(const std::vector<RawTarEntry>& entries);

// Creates `archive` with the system tar from the given paths relative to
// `folder`; returns whether tar succeeded.
bool SystemTarCreate(const std::string& archive, const std::string& folder, const std::vector<std::string>& paths);

// The entry names the system tar lists, in archive order.
std::vector<std::string> SystemTarList(const std::string& archive);

// One entry's data as the system tar extracts it.
std::string SystemTarRead(const std::string& archive, const std::string& entry);

// Makes `archive` with the system tar in `format` ("gnu", "ustar" or
// "posix") from a tree it writes below `folder`, with members named "./...":
// the folder itself, a folder, files of distinct modes, owners and times, and
// a file whose name is too long for a plain header. `edited` (a file name)
// holds `text`. Returns whether tar succeeded.
bool MakeSystemTarFixture(const std::string& archive, const std::string& folder, const std::string& format,
                          const std::string& edited, const std::string& text);

// The name of the fixture's member too long for a plain header, below its
// folder and without the leading "./".
std::string FixtureLongName();

// What an archive operation did to one member.
enum class MemberChange { Edited, Removed, Renamed };

// How `after` differs from `before` other than in what `change` did to the
// member `member` (named as the system tar lists it): an edited member may
// differ in data, size and time, a removed one is gone, a renamed one is
// listed as `newName` and keeps all else. Gives the lines of the system
// tar's verbose listings that differ, and the members whose extracted bytes
// differ (cmp). Extracts below `scratch`. Empty when nothing else changed.
std::vector<std::string> ChangesBesides(const std::string& before, const std::string& after,
                                        const std::string& member, const std::string& scratch,
                                        MemberChange change = MemberChange::Edited, const std::string& newName = {});

}  // namespace olvex::test
