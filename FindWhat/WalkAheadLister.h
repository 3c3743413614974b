#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

// Lists the folders of a find-in-files walk on a thread of its own, ahead of
// the walk and in its order: a folder, then each subfolder it will enter
// (with all below it) in the order listed. The walk takes the listings one
// by one; the folder listing's system calls are then off its thread.
//
// A listing keeps only what the walk asks of a file, its name's bytes, and
// the paths of the subfolders to enter; a large folder comes in parts. What
// is made ahead and not yet taken is bounded, so that a tree of any size,
// and a folder of any size, costs little memory. Destroying the lister ends
// and joins its thread.
class WalkAheadLister {
public:
    // A folder's listing, or a part of it: a large folder comes in parts,
    // in order, the last one with the subfolders.
    struct Listing {
        bool opened = false;  // false: the folder could not be read
        bool last = true;     // false: more of the folder follows
        std::string names;    // each entry's name, followed by a zero byte
        struct Entry {
            std::uint32_t nameAt;
        };
        std::vector<Entry> entries;  // the files, in the order listed
        // The subfolders the walk enters, in the order listed.
        std::vector<wxString> subfolders;
        // The subfolders it would enter whose paths the system refuses: they
        // are left out, and counted.
        std::uint64_t tooLong = 0;

        const char* NameOf(const Entry& entry) const { return names.data() + entry.nameAt; }
    };

    // `enters` tells whether the walk enters a listed subfolder; it is asked
    // on the lister's thread, so it must give the walk's answer from the
    // path alone. Without `recurse` only `root` is listed.
    WalkAheadLister(const wxString& root, bool recurse, bool skipHidden, std::function<bool(const wxString&)> enters);
    ~WalkAheadLister();
    WalkAheadLister(const WalkAheadLister&) = delete;
    WalkAheadLister& operator=(const WalkAheadLister&) = delete;

    // The listing of the walk's next folder, `folder`, or its next part;
    // waits for it when it is not made yet.
    Listing Take(const wxString& folder);

    // The path of `name` in `folder` (which may end with the separator), as
    // the walk names it; `utf8Names`: the toolkit's file-name conversion is
    // UTF-8, so that an ASCII name needs none.
    static void AppendName(wxString& path, const char* name, bool utf8Names);

private:
    void Run();
    // Lists `folder`, then (unless stopped) each subfolder to enter, in order.
    void List(const wxString& folder);
    // Reads `folder`, handing its listing on in parts of about `partBytes`
    // of names; false once `hand` refuses one.
    bool ListFolder(const wxString& folder, std::size_t partBytes, const std::function<bool(Listing&&)>& hand) const;
    // Hands a listing to the walk, waiting while too much waits already;
    // false once the lister ends.
    bool Hand(Listing&& listing);

    const wxString m_root;
    const bool m_recurse;
    const bool m_skipHidden;
    const bool m_utf8Names;
    const std::function<bool(const wxString&)> m_enters;
    std::mutex m_lock;
    std::condition_variable m_made;   // the walk waits for a listing
    std::condition_variable m_taken;  // the lister waits for room
    std::deque<Listing> m_ready;
    std::size_t m_readyBytes = 0;
    bool m_walkWaits = false;
    bool m_listerWaits = false;
    bool m_done = false;  // every listing is made
    std::atomic<bool> m_quit{false};
    std::thread m_thread;
};
