#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "search/SearchTime.h"

// Option bits of SearchCriteria::Flags.
enum SearchCriteriaFlag : std::uint64_t {
    SCF_NAME_SEARCH = 0x1,
    SCF_REGEX = 0x2,
    SCF_MATCH_CASE = 0x4,
    SCF_WHOLE_WORD = 0x8,
    SCF_SUBFOLDERS = 0x10,
    SCF_SKIP_HIDDEN = 0x20,
    SCF_ATTR_READONLY = 0x40,
    SCF_ATTR_HIDDEN = 0x80,
    SCF_ATTR_ARCHIVE = 0x100,
    SCF_ATTR_SYSTEM = 0x200,
    SCF_IGNORED_FOLDERS = 0x400,
    SCF_MIN_SIZE = 0x800,
    SCF_MAX_SIZE = 0x1000,
    SCF_CREATED_FROM = 0x2000,
    SCF_CREATED_TO = 0x4000,
    SCF_MODIFIED_FROM = 0x8000,
    SCF_MODIFIED_TO = 0x10000,
    SCF_ACCESSED_FROM = 0x20000,
    SCF_ACCESSED_TO = 0x40000,
    SCF_FILE_MASKS = 0x80000,
    SCF_IGNORED_MASKS = 0x100000,
    SCF_CONTENT_RESULTS = 0x400000,
    SCF_INCLUDE_FILES = 0x800000,
    SCF_INCLUDE_FOLDERS = 0x1000000,
    SCF_REMOTE = 0x2000000,
};

// Syntax of SearchCriteria::SearchText when SCF_REGEX is set.
enum RegexSyntax : std::int32_t {
    RX_NONE = 0,
    RX_PERL = 1,
    RX_UNIX = 2,
    RX_EDITOR = 3,
};

enum SearchMethod : std::int32_t {
    SM_FOLDER_WALK = 0,
    SM_RESERVED = 1,  // has no back end
    SM_WINDOWS_INDEX = 2,
    SM_AUTOMATIC = 3,
};

// The options of one file-name search; passed by value. Date bounds are
// inclusive and apply only with their flag bits.
struct SearchCriteria {
    std::uint64_t Flags = 0;
    wxArrayString SearchPaths;
    // Parallel to SearchPaths: the remote path a local copy stands for, or
    // empty; may be shorter than SearchPaths.
    wxArrayString RemotePaths;
    wxString SearchText;
    wxArrayString FileMasks;
    wxArrayString IgnoredFileMasks;
    std::uint64_t MinSize = 0;
    std::uint64_t MaxSize = 0;
    SearchTime CreatedFrom = kInvalidTime;
    SearchTime CreatedTo = kInvalidTime;
    SearchTime ModifiedFrom = kInvalidTime;
    SearchTime ModifiedTo = kInvalidTime;
    SearchTime AccessedFrom = kInvalidTime;
    SearchTime AccessedTo = kInvalidTime;
    wxArrayString IgnoredFolders;
    std::int32_t RegexSyntax = RX_NONE;
    std::int32_t SearchMethod = SM_AUTOMATIC;
    // The result store that receives the results.
    wxString ResultStoreName;
    // Filled by the search manager: the paths each back end receives.
    wxArrayString ReservedMethodPaths;
    wxArrayString IndexPaths;
    wxArrayString WalkPaths;
    wxString FolderIndexPath;
};
