/*
 * Checks UpdateCommand with a table: each row pairs a command id and a frame state with the
 * enabled and checked values expected back. Rows built through With start from a state that has
 * results and shows the result page, and change only what the case is about.
 * ChooseOpenResultsItem, which picks the label and the enabled state of one menu item, has a test
 * of its own outside the table.
 */
#include "app/frame/CommandUpdateRules.h"

#include <gtest/gtest.h>

#include "commands/CommandIds.h"

namespace {

struct RuleCase {
    const char* name;
    int command;
    CommandState state;
    // No value means that the rule leaves the property alone, which is not the same as false:
    // optionals are compared, so an unexpected false fails the row too.
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

// Takes a plain function pointer, which the lambdas convert to because they capture nothing. The
// change runs last, so a row can also take back one of the two flags set here, as "save all with
// nothing to save" does with results.
CommandState With(void (*change)(CommandState&))
{
    CommandState state;
    state.results = true;
    state.resultPage = true;
    change(state);
    return state;
}

TEST(CommandUpdateRules, EachCommandFollowsTheFramesState)
{
    // Neighbouring rows differ in few flags, so that the one that turns the answer shows. Saving
    // in mode 0 is refused once idle is false, yet allowed again with resultPage off; in mode 1 it
    // is duplicateRows that decides. Moving depends on the row's place: of 5 rows, row 0 cannot go
    // up and row 4 cannot go down, while row 3 can go up. The last two rows expect neither
    // property to be set.
    const RuleCase cases[] = {
        {"find what in mode 0", ID_FIND_WHAT, With([](CommandState&) {}), true, true},
        {"find what while searching", ID_FIND_WHAT, With([](CommandState& s) { s.searchRunning = true; }), false, true},
        {"find duplicates checked in mode 1", ID_FIND_DUPLICATE, With([](CommandState& s) { s.mode = 1; }), true, true},
        {"find duplicates while busy", ID_FIND_DUPLICATE, With([](CommandState& s) { s.busy = true; }), false, false},
        {"save results", ID_FILE_SAVE_RESULT, With([](CommandState&) {}), true, std::nullopt},
        {"save while saving", ID_FILE_SAVE_RESULT, With([](CommandState& s) { s.saving = true; }), false, std::nullopt},
        {"save while searching", ID_FILE_SAVE_RESULT, With([](CommandState& s) { s.idle = false; }), false, std::nullopt},
        {"save on the messages", ID_FILE_SAVE_RESULT,
         With([](CommandState& s) { s.resultPage = false; s.idle = false; }), true, std::nullopt},
        {"save duplicates without rows", ID_FILE_SAVE_RESULT, With([](CommandState& s) { s.mode = 1; }), false,
         std::nullopt},
        {"save duplicates", ID_FILE_SAVE_RESULT, With([](CommandState& s) { s.mode = 1; s.duplicateRows = true; }),
         true, std::nullopt},
        {"save all of a name search", ID_FILE_SAVE_ALL_RESULT, With([](CommandState& s) { s.nameSearch = true; }),
         true, std::nullopt},
        {"save all of a content search", ID_FILE_SAVE_ALL_RESULT, With([](CommandState&) {}), false, std::nullopt},
        {"save all with nothing to save", ID_FILE_SAVE_ALL_RESULT,
         With([](CommandState& s) { s.nameSearch = true; s.results = false; }), false, std::nullopt},
        {"print while searching", ID_FILE_PRINT, With([](CommandState& s) { s.idle = false; }), false, std::nullopt},
        {"print preview", ID_FILE_PRINT_PREVIEW, With([](CommandState&) {}), true, std::nullopt},
        {"expand", ID_EXPAND_ALL, With([](CommandState& s) { s.textSearch = true; s.canExpand = true; }), true,
         std::nullopt},
        {"expand a name search", ID_EXPAND_ALL, With([](CommandState& s) { s.canExpand = true; }), false,
         std::nullopt},
        {"collapse", ID_COLLAPSE_ALL, With([](CommandState& s) { s.textSearch = true; s.hasExpanded = true; }), true,
         std::nullopt},
        {"clear output while busy", ID_CLEAR_OUTPUT, With([](CommandState& s) { s.busy = true; }), false,
         std::nullopt},
        {"clear duplicates while busy", ID_CLEAR_OUTPUT_WINDOW, With([](CommandState& s) { s.mode = 1; s.busy = true; }),
         true, std::nullopt},
        {"messages tab", ID_ACTIVATE_MSG_TAB, CommandState{}, true, std::nullopt},
        {"clear messages", ID_CLEAR_MSG_TAB,
         With([](CommandState& s) { s.outputShown = true; s.messagePage = true; s.messageLines = true; }), true,
         std::nullopt},
        {"clear no messages", ID_CLEAR_MSG_TAB, With([](CommandState& s) { s.outputShown = true; s.messagePage = true; }),
         false, std::nullopt},
        {"move up from the first row", ID_MOVE_UP_PARENT,
         With([](CommandState& s) { s.rowCount = 5; s.currentRow = 0; }), false, std::nullopt},
        {"move up", ID_MOVE_UP_PARENT, With([](CommandState& s) { s.rowCount = 5; s.currentRow = 3; }), true,
         std::nullopt},
        {"move down from the last row", ID_MOVE_DOWN_PARENT,
         With([](CommandState& s) { s.rowCount = 5; s.currentRow = 4; }), false, std::nullopt},
        {"move down without a row", ID_MOVE_DOWN_PARENT, With([](CommandState& s) { s.rowCount = 5; }), false,
         std::nullopt},
        {"sibling tool while busy", ID_OPEN_IN_GM, With([](CommandState& s) { s.busy = true; }), false, std::nullopt},
        {"refresh after delete", ID_FD_REFRESH_AFTER_DEL, With([](CommandState& s) { s.mode = 1; }), true,
         std::nullopt},
        {"encoding in mode 1", ID_SET_ENCODING, With([](CommandState& s) { s.mode = 1; }), false, std::nullopt},
        {"a command without a rule", ID_APP_ABOUT, CommandState{}, std::nullopt, std::nullopt},
        {"the remote browser", ID_NET_BROWSE, CommandState{}, std::nullopt, std::nullopt},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the name in the message tells which
    // row it was.
    for (const RuleCase& c : cases) {
        const CommandUpdate update = UpdateCommand(c.command, c.state);
        EXPECT_EQ(update.enabled, c.enabled) << c.name;
        EXPECT_EQ(update.checked, c.checked) << c.name;
    }
}

TEST(CommandUpdateRules, TheOutputMenuOffersTheEditorThereIs)
{
    // The first argument speaks for Brindle, the second for Cavendra. Brindle wins when both are
    // there; with neither, its label stays and the item is disabled.
    EXPECT_STREQ(ChooseOpenResultsItem(true, true).label, "Open results in Brindle");
    EXPECT_TRUE(ChooseOpenResultsItem(true, false).enabled);
    EXPECT_STREQ(ChooseOpenResultsItem(false, true).label, "Open results in Cavendra");
    EXPECT_TRUE(ChooseOpenResultsItem(false, true).enabled);
    EXPECT_STREQ(ChooseOpenResultsItem(false, false).label, "Open results in Brindle");
    EXPECT_FALSE(ChooseOpenResultsItem(false, false).enabled);
}

}  // namespace
