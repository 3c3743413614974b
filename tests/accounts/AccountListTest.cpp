/*
 * Checks that an account list keeps its records and its sets of changed and removed ids in step
 * through inserting, removing, clearing, looking up, copying and listing names. The fixture
 * inserts two accounts before each test, so both ids already count as changed at the first step.
 * Several tests alter one object and then inspect another, to show that lists, handed-out accounts
 * and event payloads share no state.
 */
#include "accounts/accountlist.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/debug.h>

#include "accounts/Account.h"
#include "accounts/AccountEventData.h"

namespace {

// The id is an ordinary property of the record and also the key under which the list files it.
AccountProperties Record(const wxString& id, const wxString& name)
{
    return {{"Account Id", id}, {"Account Name", name}};
}

class AccountListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.Insert(Record("{1}", "one"));
        list.Insert(Record("{2}", "two"));
    }

    qor::AccountList list;
};

TEST_F(AccountListTest, InsertReplacesTheWholeRecordAndMarksTheIdOnce)
{
    // Has no name on purpose: a merge would leave "one" in the record, while a replacement drops
    // it.
    list.Insert({{"Account Id", "{1}"}, {"Port", "22"}});
    EXPECT_EQ(list.GetAccounts().size(), 2u);
    const AccountProperties* record = list.FindProperties("{1}");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->count("Account Name"), 0u);
    EXPECT_EQ(record->at("Port"), "22");
    EXPECT_EQ(list.GetChanged(), (qor::AccountList::IdSet{"{1}", "{2}"}));
}

TEST_F(AccountListTest, InsertWithoutAnIdIsRefused)
{
    // With no handler set, a failed wxWidgets assertion passes silently instead of interrupting
    // the run. The default handler returns right after the one call that needs this.
    wxSetAssertHandler(nullptr);
    list.Insert({{"Account Name", "nameless"}});
    wxSetDefaultAssertHandler();
    EXPECT_EQ(list.GetAccounts().size(), 2u);
    EXPECT_EQ(list.GetChanged().size(), 2u);
}

TEST_F(AccountListTest, RemoveAndClearKeepTheChangeSets)
{
    EXPECT_FALSE(list.Remove("{9}"));
    EXPECT_TRUE(list.GetRemoved().empty());
    EXPECT_TRUE(list.Remove("{1}"));
    EXPECT_FALSE(list.Contains("{1}"));
    EXPECT_EQ(list.GetRemoved().count("{1}"), 1u);
    // The sets are not exclusive: an id that was inserted and then removed stands in both.
    EXPECT_EQ(list.GetChanged().count("{1}"), 1u);

    list.Clear();
    EXPECT_TRUE(list.GetAccounts().empty());
    // Clearing is not recorded as removal. Account {2} goes away, yet only {1}, removed explicitly
    // before, is in the set.
    EXPECT_EQ(list.GetRemoved().size(), 1u);
    EXPECT_EQ(list.GetChanged().size(), 2u);
}

TEST_F(AccountListTest, LookupsCreateOnlyThroughGetProperties)
{
    EXPECT_EQ(list.FindProperties("{3}"), nullptr);
    EXPECT_FALSE(list.Contains("{3}"));
    EXPECT_EQ(list.GetAccount("{3}"), nullptr);
    // This lookup adds an empty record for an unknown id, but doesn't mark the id as changed.
    EXPECT_TRUE(list.GetProperties("{3}").empty());
    EXPECT_TRUE(list.Contains("{3}"));
    EXPECT_EQ(list.GetChanged().count("{3}"), 0u);
}

TEST_F(AccountListTest, GetAccountHandsOutIndependentObjects)
{
    // The caller owns each returned account, so both go into a unique_ptr.
    std::unique_ptr<qor::Account> a(list.GetAccount("{1}"));
    std::unique_ptr<qor::Account> b(list.GetAccount("{1}"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a->SetValue("Account Name", "changed");
    EXPECT_EQ(list.FindProperties("{1}")->at("Account Name"), "one");
    EXPECT_EQ(b->GetValue("Account Name"), "one");
}

TEST_F(AccountListTest, CopiesAndSelfAssignmentShareNothing)
{
    qor::AccountList copy(list);
    copy.Insert(Record("{3}", "three"));
    copy.Remove("{1}");
    EXPECT_TRUE(list.Contains("{1}"));
    EXPECT_FALSE(list.Contains("{3}"));
    EXPECT_TRUE(list.GetRemoved().empty());

    qor::AccountList& self = list;
    // Assignment must not empty its own containers before reading from them.
    list = self;
    EXPECT_EQ(list.GetAccounts().size(), 2u);
    EXPECT_EQ(list.GetChanged().size(), 2u);

    // A list built from bare accounts starts with no changes, unlike a copy of a list, which takes
    // the change sets along.
    qor::AccountList built(list.GetAccounts());
    EXPECT_EQ(built.GetAccounts().size(), 2u);
    EXPECT_TRUE(built.GetChanged().empty());
}

TEST_F(AccountListTest, NamesFillTheMapAndSortByCodeUnits)
{
    list.GetProperties("{3}")["Port"] = "21";  // an account without a name
    std::map<wxString, wxString> names = {{"{0}", "kept"}};
    list.GetAccountNames(names);
    // One entry was there already and three come from the list; the existing one is neither
    // cleared nor overwritten.
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(names["{0}"], "kept");
    EXPECT_EQ(names["{3}"], "");
    // Listing the names has a side effect: a record without a name gains an empty one.
    EXPECT_EQ(list.FindProperties("{3}")->count("Account Name"), 1u);

    const auto sorted = SortAccountNames({{"{a}", "beta"}, {"{b}", "Zed"}, {"{c}", "alpha"}, {"{d}", "Alpha"}});
    std::vector<wxString> order;
    for (const auto& pair : sorted)
        order.push_back(pair.second);
    // Capitals come first because their codes are lower: A is 65, Z is 90 and a is 97, so "Zed"
    // precedes "alpha".
    EXPECT_EQ(order, (std::vector<wxString>{"Alpha", "Zed", "alpha", "beta"}));
    EXPECT_EQ(sorted[0].first, "{d}");
}

TEST_F(AccountListTest, EventPayloadCarriesItsOwnCopy)
{
    qor::AccountEventData data(11000);
    data.SetAccountList(list);
    list.Remove("{1}");
    qor::AccountList carried = data.GetAccountList();
    EXPECT_TRUE(carried.Contains("{1}"));
    EXPECT_TRUE(carried.GetRemoved().empty());
    // Clearing the received list must not reach the payload, which still holds both accounts.
    carried.Clear();
    EXPECT_EQ(data.GetAccountList().GetAccounts().size(), 2u);
}

}  // namespace
