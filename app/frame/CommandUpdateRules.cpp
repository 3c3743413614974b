#include "app/frame/CommandUpdateRules.h"

#include "commands/CommandIds.h"

namespace {

CommandUpdate Enabled(bool enabled)
{
    return {enabled, std::nullopt};
}

// Results of the search mode: in duplicates mode the duplicates list has rows.
bool HasModeResults(const CommandState& s)
{
    return s.results && (s.mode != 1 || s.duplicateRows);
}

// A find-files result list that is being saved holds back what reads it.
bool FreeResultPage(const CommandState& s)
{
    return s.mode == 1 || !s.resultPage || !s.saving;
}

}  // namespace

CommandUpdate UpdateCommand(int command, const CommandState& s)
{
    switch (command) {
    case ID_FIND_WHAT:
        return {!s.busy && !s.searchRunning, s.mode == 0};
    case ID_FIND_DUPLICATE:
        return {!s.busy && !s.searchRunning, s.mode == 1};
    case ID_FILE_SAVE_RESULT:
        return Enabled(HasModeResults(s) && !s.busy && (s.mode == 1 || !s.resultPage || (s.idle && !s.saving)));
    case ID_FILE_SAVE_ALL_RESULT:
        return Enabled(s.mode == 0 && s.results && s.nameSearch && !s.busy && s.idle && (!s.resultPage || !s.saving));
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
        return Enabled(HasModeResults(s) && !s.busy && FreeResultPage(s) && s.idle);
    case ID_EXPAND_ALL:
        return Enabled(s.mode == 0 && s.resultPage && s.textSearch && s.canExpand && !s.busy);
    case ID_COLLAPSE_ALL:
        return Enabled(s.mode == 0 && s.resultPage && s.textSearch && s.hasExpanded && !s.busy);
    case ID_CLEAR_OUTPUT:
    case ID_CLEAR_OUTPUT_WINDOW:
        return Enabled(s.results && (s.mode == 1 || !s.resultPage || (!s.busy && !s.saving)));
    case ID_ACTIVATE_MSG_TAB:
        return Enabled(true);
    case ID_CLEAR_MSG_TAB:
        return Enabled(s.outputShown && s.messagePage && s.messageLines);
    case ID_MOVE_UP_PARENT:
        return Enabled(s.mode == 0 && s.resultPage && s.rowCount > 1 && s.currentRow > 0 && !s.busy);
    case ID_MOVE_DOWN_PARENT:
        return Enabled(s.mode == 0 && s.resultPage && s.rowCount > 1 && s.currentRow >= 0 &&
                       s.currentRow < s.rowCount - 1 && !s.busy);
    case ID_OPEN_IN_BN:
    case ID_OPEN_IN_CV:
    case ID_OPEN_IN_GM:
    case ID_SHRED_IN_PY:
        return Enabled(!s.busy);
    case ID_FD_REFRESH_AFTER_DEL:
        return Enabled(s.mode == 1);
    case ID_SET_ENCODING:
        return Enabled(s.mode != 1 && !s.searchRunning);
    default:
        return {};
    }
}

OpenResultsItem ChooseOpenResultsItem(bool editorInstalled, bool editorStudioInstalled)
{
    if (editorInstalled)
        return {"Open results in Brindle", true};
    if (editorStudioInstalled)
        return {"Open results in Cavendra", true};
    return {"Open results in Brindle", false};
}
