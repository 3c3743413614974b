/*
 * These tests cover the process-wide credential caches and three small helpers: the password
 * prompt hook, the system proxy lookup and the mapping from command codes to event ids. The
 * password and passphrase caches are reached through thin store, fetch and forget functions or
 * directly through one access function with an operation code. Both caches outlive a single test,
 * so the fixture empties them afterwards.
 */
#include "accounts/CredentialCache.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/NetCommandEventId.h"
#include "accounts/PasswordPrompt.h"
#include "accounts/SystemProxy.h"

namespace {

class CredentialCacheTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Erasing under an empty id empties a cache entirely, so no test has to list the ids it
        // used.
        wxString unused;
        AccessPasswordCache("", unused, CacheErase);
        AccessPassphraseCache("", unused, CacheErase);
    }
};

TEST_F(CredentialCacheTest, StoreFetchAndForget)
{
    EXPECT_EQ(GetCachedPassword("{a}"), "");
    EXPECT_EQ(GetCachedPassword("{a}"), "");  // a fetch leaves nothing behind that reads differently
    CachePassword("{a}", "first");
    CachePassword("{a}", "second");
    EXPECT_EQ(GetCachedPassword("{a}"), "second");
    EXPECT_EQ(GetCachedPassphrase("{a}"), "");  // the caches are separate

    // Forgetting an empty id does nothing, unlike CacheErase with an empty id, so a caller without
    // an id cannot wipe the other accounts' passwords.
    ForgetCachedPassword("");
    EXPECT_EQ(GetCachedPassword("{a}"), "second");
    ForgetCachedPassword("{a}");
    EXPECT_EQ(GetCachedPassword("{a}"), "");

    // The two caches treat an empty id differently: a password is stored under it, a passphrase is
    // discarded. The passphrase is fetched directly so that the answer comes from the cache access
    // itself.
    CachePassword("", "under empty id");
    EXPECT_EQ(GetCachedPassword(""), "under empty id");
    CachePassphrase("", "never stored");
    wxString direct;
    AccessPassphraseCache("", direct, CacheFetch);
    EXPECT_EQ(direct, "");

    CachePassphrase("{b}", "phrase");
    CachePassword("{b}", "word");
    wxString unused;
    AccessPasswordCache("", unused, CacheErase);  // an empty id empties the whole cache
    EXPECT_EQ(GetCachedPassword("{b}"), "");
    EXPECT_EQ(GetCachedPassword(""), "");
    EXPECT_EQ(GetCachedPassphrase("{b}"), "phrase");
    ForgetCachedPassphrase("{b}");
    EXPECT_EQ(GetCachedPassphrase("{b}"), "");
}

TEST_F(CredentialCacheTest, EightThreadsShareTheCachesSafely)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            // Each thread is the only writer of its own id, so it must read back exactly what it
            // just stored. The shared passphrase has several writers and is erased now and then,
            // so its value is fetched but not checked.
            const wxString own = wxString::Format("{%d}", t);
            for (int i = 0; i < 500; ++i) {
                CachePassword(own, wxString::Format("p%d", i));
                CachePassphrase("{shared}", wxString::Format("s%d", t));
                if (GetCachedPassword(own) != wxString::Format("p%d", i))
                    ADD_FAILURE() << "thread " << t << " lost its own entry";
                GetCachedPassphrase("{shared}");
                if (i % 50 == 0)
                    ForgetCachedPassphrase("{shared}");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The last round of each thread is i = 499, so p499 must remain once all threads are joined.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(GetCachedPassword(wxString::Format("{%d}", t)), "p499");
}

TEST(PasswordPrompt, AnswersEmptyUntilTheWindowsLayerFillsIt)
{
    EXPECT_EQ(PromptForPassword(nullptr, false), "");
    std::vector<bool> asked;
    // The installed callback refers to the local vector, so it has to be replaced before the test
    // returns. Passing nullptr below does that and brings back the empty answer.
    SetPasswordPrompt([&asked](wxWindow*, bool passphrase, const wxString&) {
        asked.push_back(passphrase);
        return wxString(passphrase ? "phrase" : "");
    });
    EXPECT_EQ(PromptForPassword(nullptr, true), "phrase");
    EXPECT_EQ(PromptForPassword(nullptr, false), "");
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    SetPasswordPrompt(nullptr);
    EXPECT_EQ(PromptForPassword(nullptr, true), "");
}

TEST(SystemProxy, MeansNoProxyAndLeavesTheOutputs)
{
    // The outputs start with recognisable values, so any write to them would show in the joined
    // text or the port.
    wxString address = "a", user = "u", password = "p";
    int32_t port = 8080;
    EXPECT_EQ(ResolveSystemProxyType(address, port, user, password), ProxyTypeNone);
    EXPECT_EQ(address + user + password, "aup");
    EXPECT_EQ(port, 8080);
}

TEST(NetCommandToEventId, MapsEveryCode)
{
    // The index is the command code. The ids do not follow the codes arithmetically: 12 gives
    // 13008 but 13 gives 13012. Several codes share 13002, which is also the answer for the
    // out-of-range -1.
    const int expected[] = {13002, 13027, 13000, 13001, 13002, 13002, 13002, 13003, 13004, 13005, 13006, 13007, 13008,
                            13012, 13010, 13009, 13011, 13013, 13018, 13019, 13020, 13021, 13002, 13025, 13002};
    for (int code = 0; code <= 24; ++code)
        EXPECT_EQ(NetCommandToEventId(code), expected[code]) << code;
    EXPECT_EQ(NetCommandToEventId(-1), 13002);
}

}  // namespace
