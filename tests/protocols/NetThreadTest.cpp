/*
 * Drives a file-based network thread against a scripted protocol and checks the events it posts
 * back. The test thread queues commands, the worker runs them in order through the fake, and the
 * recorder collects the answers once the test pumps its event loop. The shared script logs the
 * calls and can make an operation fail, throw or hold, which lets a case act while a command is
 * known to be running. Queued and cancel notices do not wait for the worker, so they can arrive
 * ahead of results of earlier commands. The worker must be joined before the fixture's members go.
 */
#include "protocols/NetThreadFileBased.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Net/NetEvent.h"
#include "tests/protocols/FakeProtocol.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/support/EventPump.h"

using namespace std::chrono_literals;
using olvex::test::FakeProtocol;
using olvex::test::FakeScript;
using olvex::test::NetEventRecorder;
using olvex::test::PumpFor;
using olvex::test::PumpUntil;
using Strings = std::vector<std::string>;

namespace {

qor::NetAccountProperties Account(const wxString& type = "AccountTypeFTP")
{
    return {{"Account Id", "acc-1"},
            {"Account Type", type},
            {"Server Address", "files.example"},
            {"Port", "2121"},
            {"Server Type", "UNIX"}};
}

class NetThreadTest : public ::testing::Test {
protected:
    void Start(const qor::NetAccountProperties& properties = Account())
    {
        // Joinable, because a detached wxThread deletes itself and cannot be waited for, while
        // StopAndJoin waits and then deletes.
        thread = qor::CreateNetThreadForAccount(properties, &recorder, FakeProtocol::Maker(script),
                                                wxTHREAD_JOINABLE);
        ASSERT_NE(thread, nullptr);
        ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    }

    // Stops the thread and joins it; every event it posted has been handled.
    void StopAndJoin()
    {
        // Makes a second call harmless: a case may join early to look at the final events, and
        // TearDown then finds a null pointer.
        if (thread == nullptr)
            return;
        thread->Stop();
        // Deleting comes after Wait, since a joinable wxThread may only be destroyed once it has
        // ended.
        thread->Wait();
        delete thread;
        thread = nullptr;
        PumpFor(1ms);
    }

    void TearDown() override { StopAndJoin(); }

    // Queues an operation that holds until released, and waits until it does.
    void Hold(const std::string& operation, const wxString& requestId)
    {
        {
            // The block is in place before the command is queued; otherwise the worker could run
            // through the operation before the test had asked it to hold.
            std::lock_guard lock(script->mutex);
            script->blocking.insert(operation);
        }
        if (operation == "Connect")
            thread->QueueConnect("window", requestId);
        else
            thread->QueueDelete("/held", "window", requestId, {});
        // From here on the worker sits inside the operation, so whatever a case queues next stays
        // pending until a release, a cancel or a stop.
        ASSERT_TRUE(script->WaitUntilHeld(operation));
    }

    // Shared with the protocol maker, so that test and fake work on the same script; its mutex
    // guards changes made while the worker runs.
    std::shared_ptr<FakeScript> script = std::make_shared<FakeScript>();
    NetEventRecorder recorder;
    // Owned by the fixture; null before Start and again after StopAndJoin.
    qor::NetThreadFileBased* thread = nullptr;
};

TEST(NetThreadFactoryTest, NoThreadForAccountsWithoutAFileProtocolOrAProtocolThatCannotBeMade)
{
    NetEventRecorder owner;
    for (const wxString type : {"AccountTypeS3", "AccountTypeGoogleDocs", "AccountTypeWebDAV"})
        EXPECT_EQ(qor::CreateNetThreadForAccount(Account(type), &owner), nullptr) << type;
    // An exception from the maker must not leave the factory: the caller gets null, just as for an
    // account type without a file protocol.
    const qor::NetProtocolMaker throwing = [](const qor::NetAccountProperties&, wxEvtHandler*) -> qor::NetProtocol* {
        throw std::runtime_error("Account could not be created");
    };
    EXPECT_EQ(qor::CreateNetThreadForAccount(Account(), &owner, throwing), nullptr);
}

TEST(NetThreadResultEventIdTest, EveryCodeHasItsEventId)
{
    // Several codes share an id: 2 and 17 both give 13013, and 13002 answers 4, 5, 6, 22 and 24 as
    // well as 30, 0 and -1. A receiver that has to tell these apart needs the command code or
    // request id of the event.
    const std::vector<std::pair<int, int>> table = {
        {1, 13027},  {2, 13013},  {3, 13001},  {4, 13002},  {5, 13002},  {6, 13002},  {7, 13003},
        {8, 13004},  {9, 13005},  {10, 13006}, {11, 13007}, {12, 13008}, {13, 13012}, {14, 13010},
        {15, 13009}, {16, 13011}, {17, 13013}, {18, 13018}, {19, 13019}, {20, 13020}, {21, 13021},
        {22, 13002}, {23, 13025}, {24, 13002}, {30, 13002}, {0, 13002},  {-1, 13002}};
    for (const auto& [code, id] : table)
        EXPECT_EQ(qor::NetThreadResultEventId(code), id) << "code " << code;
}

// Every queue operation runs its protocol call and answers with exactly one
// result event of its id, downloads and markers after their queued notice;
// then the thread stops and is joined with nothing left behind.
TEST_F(NetThreadTest, EveryQueueOperationGivesOneResultEvent)
{
    Start();
    // Distinct values, so that each can be found again in the BuildFolderIndex call: 3, 8, *.txt,
    // *.bak and 2 appear there in that order.
    qor::NetCommandContext context;
    context.Value1 = 3;
    context.Value2 = 8;
    context.List1.Add("*.txt");
    context.List2.Add("*.bak");
    context.Number1 = 2;
    context.Text = "ctx";
    qor::NetFileItem item;
    item.Name = "a.txt";
    item.FullPath = "/r/a.txt";
    const std::vector<qor::NetFileItem> one{item};
    ASSERT_TRUE(thread->QueueOpen("filter", "w", "r1"));
    ASSERT_TRUE(thread->QueueDisconnect("w", "r2"));
    ASSERT_TRUE(thread->QueueConnect("w", "r3"));
    ASSERT_TRUE(thread->QueueConnectOnly7("/p7", "t7", "w", "r4", context));
    ASSERT_TRUE(thread->QueueConnectOnly8("/p8", "t8", "w", "r5"));
    ASSERT_TRUE(thread->QueueDownload("/r", "a.txt", "/l/a.txt", "w", "r6", context));
    ASSERT_TRUE(thread->QueueTransferMarker("/r", "m.txt", "w", "r7", "", {}));
    ASSERT_TRUE(thread->QueueUpload("/r/u.txt", "/l/u.txt", "w", "r8", context));
    ASSERT_TRUE(thread->QueueDelete("/r/d.txt", "w", "r9", context));
    ASSERT_TRUE(thread->QueueCreateFile("/r/c.txt", "w", "r10"));
    ASSERT_TRUE(thread->QueueMakeDir("/r/new", "w", "r11"));
    ASSERT_TRUE(thread->QueueRename("/r/o", "/r/n", "w", "r12", context));
    ASSERT_TRUE(thread->QueueConnectOnly16("/p16", nullptr, "w", "r13"));
    // The 1 and 2 ask for a checksum query after the folder change; the request makes two protocol
    // calls but still gives one result event.
    ASSERT_TRUE(thread->QueueChangeDir("/r", "sub", "*", "w", "r14", true, 1, 2, context));
    ASSERT_TRUE(thread->QueueOpenItem("/r", "o.txt", "/l/o.txt", true, "w", "r15"));
    ASSERT_TRUE(thread->QueueUploadFolder("/r", "/l/up", one, "w", "r16", context));
    ASSERT_TRUE(thread->QueueBuildFolderIndex("/r", "/l/index", one, true, "w", "r17", context));
    ASSERT_TRUE(thread->QueueDeleteFolder("/r", one, true, "w", "r18", context));
    ASSERT_TRUE(thread->QueueQueryFeatures("w", "r19"));
    // Nineteen requests give nineteen results, and the download and the marker add one queued
    // notice each: 21 events.
    ASSERT_TRUE(recorder.WaitForEvents(21));
    // Time for a surplus event to show up; the count is checked again after the join.
    PumpFor(20ms);

    // Grouped by request because notices are posted while queuing and results come from the
    // worker, so only the order within one request is fixed.
    std::map<wxString, std::vector<int>> idsByRequest;
    // The pointers refer to data the recorder owns and are valid only as long as it keeps its
    // events.
    std::map<int, const qor::NetEventData*> resultByCode;
    for (const auto& received : recorder.events) {
        idsByRequest[received.data->RequestId].push_back(received.id);
        if (received.id != qor::NET_EVENT_TRANSFER_QUEUED)
            resultByCode[received.data->CommandCode] = received.data.get();
    }
    // Entry i belongs to request r(i+1): the sixth, {13022, 13005}, is r6, the download, with its
    // notice before its result.
    const std::vector<std::vector<int>> expectedIds = {
        {13013}, {13001}, {13002}, {13003}, {13004}, {13022, 13005}, {13022, 13025}, {13006}, {13007}, {13008},
        {13009}, {13012}, {13011}, {13013}, {13018}, {13020}, {13019}, {13021}, {13027}};
    for (size_t i = 0; i < expectedIds.size(); ++i) {
        const wxString request = wxString::Format("r%zu", i + 1);
        EXPECT_EQ(idsByRequest[request], expectedIds[i]) << request;
    }
    // The marker makes no protocol call and the folder change makes two, so nineteen requests
    // still log nineteen calls.
    EXPECT_EQ(script->Calls(),
              (Strings{"Open(filter)", "Disconnect()", "Connect()", "ConnectOnly7(/p7,t7)", "ConnectOnly8(/p8,t8)",
                       "Download(/r,a.txt,/l/a.txt)", "Upload(/r/u.txt,/l/u.txt)", "Delete(/r/d.txt)",
                       "CreateFile(/r/c.txt)", "MakeDir(/r/new)", "Rename(/r/o,/r/n)", "ConnectOnly16(/p16)",
                       "ChangeDir(/r,sub,*,initial)", "QueryChecksums(/r,1,2)",
                       "OpenItem(/r,o.txt,/l/o.txt,no download)", "UploadFolder(/r,/l/up,1)",
                       "BuildFolderIndex(/r,/l/index,1,3,8,recursive,*.txt,*.bak,2)",
                       "DeleteFolder(/r,1,recursive)", "QueryFeatures()"}));

    // The queued notice names the account, the item and its URL.
    const auto notice = std::find_if(recorder.events.begin(), recorder.events.end(), [](const auto& received) {
        return received.id == qor::NET_EVENT_TRANSFER_QUEUED && received.data->RequestId == "r6";
    });
    ASSERT_NE(notice, recorder.events.end());
    EXPECT_EQ(notice->data->AccountId, "acc-1");
    EXPECT_EQ(notice->data->ThreadId, thread->GetId());
    EXPECT_EQ(notice->data->ItemName, "a.txt");
    EXPECT_EQ(notice->data->Url, "ftp://files.example:2121/r/a.txt");

    for (const auto& [code, result] : resultByCode) {
        EXPECT_EQ(result->RegistrantId, "w");
        EXPECT_EQ(result->AccountId, "acc-1");
        EXPECT_EQ(result->ThreadId, thread->GetId());
        // The marker alone answers false here, although nothing failed.
        EXPECT_EQ(result->Result, code != qor::NET_CMD_TRANSFER_MARKER) << code;
    }
    const qor::NetEventData& download = *resultByCode.at(qor::NET_CMD_DOWNLOAD);
    EXPECT_EQ(download.Message, "Download message");
    EXPECT_EQ(download.ErrorText, "transfer text");
    // A result carries the URL the protocol reports, whereas the notice above had one put together
    // from the account's address and the item's path.
    EXPECT_EQ(download.Url, "url of Download(/r,a.txt,/l/a.txt)");
    EXPECT_EQ(download.Context.Text, "ctx");
    const qor::NetEventData& changeDir = *resultByCode.at(qor::NET_CMD_CHANGE_DIR);
    EXPECT_EQ(changeDir.CurrentFolder, "/r/sub");
    EXPECT_EQ(changeDir.RequestNumber, 4);  // the kinds the checksum query gave back
    EXPECT_EQ(resultByCode.at(qor::NET_CMD_OPEN_ITEM)->ItemType, 6);
    EXPECT_EQ(resultByCode.at(qor::NET_CMD_UPLOAD_FOLDER)->Items.size(), 1u);
    // Joined from the local folder and the name of the single item of the request: /l/index and
    // a.txt.
    EXPECT_EQ(resultByCode.at(qor::NET_CMD_BUILD_FOLDER_INDEX)->JoinedPath, "/l/index/a.txt");
    EXPECT_EQ(resultByCode.at(qor::NET_CMD_BUILD_FOLDER_INDEX)->ItemFullPath, "/r/a.txt");
    EXPECT_EQ(resultByCode.at(qor::NET_CMD_QUERY_FEATURES)->FeatureLines, wxArrayString(1, " MDTM"));

    // The exit count is read after the join, when the worker can post nothing more.
    StopAndJoin();
    EXPECT_EQ(recorder.started, 1);
    EXPECT_EQ(recorder.exited, 1);
    EXPECT_EQ(recorder.events.size(), 21u);
}

TEST_F(NetThreadTest, FailuresAndCodesWithoutAnOperationAnswerFalse)
{
    script->failing.insert("Download");
    Start();
    thread->QueueDownload("/r", "a.txt", "/l/a.txt", "w", "dl", {});
    // Built by hand to give the worker a code that has no operation; it still has to answer, with
    // 13002 and false.
    auto* unknown = new qor::NET_THREAD_FILE_COMMAND_PARAMS;
    unknown->commandCode = 30;
    unknown->requestId = "thirty";
    thread->EnqueueCommand(unknown);
    auto* removeDir = new qor::NET_THREAD_FILE_COMMAND_PARAMS;
    removeDir->commandCode = qor::NET_CMD_REMOVE_DIR;
    removeDir->path = "/r/old";
    thread->EnqueueCommand(removeDir);
    // A command that is not a file command runs nothing and answers nothing.
    auto* plain = new qor::NET_THREAD_COMMAND_PARAMS;
    // The code is that of a real operation, so it is the type of the command, not its code, that
    // keeps it from running.
    plain->commandCode = qor::NET_CMD_CONNECT;
    thread->EnqueueCommand(plain);
    // Commands run in order, so the answer to this last one shows that the worker is done with
    // those before it.
    thread->QueueQueryFeatures("w", "last");
    ASSERT_TRUE(recorder.WaitForEvents(5));
    PumpFor(20ms);

    // Two events for the download, one each for code 30, the folder removal and the feature query,
    // and none for the plain command.
    EXPECT_EQ(recorder.Ids(), (std::vector<int>{13022, 13005, 13002, 13010, 13027}));
    const qor::NetEventData& download = *recorder.events[1].data;
    EXPECT_FALSE(download.Result);
    EXPECT_EQ(download.ErrorText, "");  // the library's text only comes with success
    EXPECT_EQ(download.Message, "Download message");
    EXPECT_FALSE(recorder.events[2].data->Result);
    EXPECT_EQ(recorder.events[2].data->RequestId, "thirty");
    EXPECT_EQ(script->Calls(), (Strings{"Download(/r,a.txt,/l/a.txt)", "RemoveDir(/r/old)", "QueryFeatures()"}));
}

// A throw out of an operation (a walk that ran out of memory) would end the
// thread unseen, and whoever waits for the result would wait forever.
TEST_F(NetThreadTest, AnOperationThatThrowsAnswersFalseWithWhyAndTheThreadGoesOn)
{
    // Called with the name of each operation; what it throws passes through the worker as if the
    // protocol call had thrown it.
    script->hook = [](const std::string& operation) {
        if (operation == "BuildFolderIndex")
            throw std::bad_alloc();
        if (operation == "Delete")
            throw std::runtime_error("no such luck");
    };
    Start();
    thread->QueueBuildFolderIndex("/r", "/l", {}, true, "w", "walk", {});
    thread->QueueDelete("/r/a", "w", "delete", {});
    // Succeeds only if the worker outlived both exceptions.
    thread->QueueQueryFeatures("w", "after");
    ASSERT_TRUE(recorder.WaitForEvents(3));

    EXPECT_EQ(recorder.Ids(), (std::vector<int>{13019, 13007, 13027}));
    EXPECT_FALSE(recorder.events[0].data->Result);
    EXPECT_EQ(recorder.events[0].data->Message, "The operation was stopped: there was not enough memory for it.");
    EXPECT_FALSE(recorder.events[1].data->Result);
    EXPECT_EQ(recorder.events[1].data->Message, "The operation was stopped by an error: no such luck");
    EXPECT_TRUE(recorder.events[2].data->Result);
}

TEST_F(NetThreadTest, JoinedPathOfACommandOnOneItem)
{
    Start();
    // A slash goes between folder and name unless the folder already ends in one: /l/ gives
    // /l/a.txt, an empty folder gives /a.txt, and a backslash path still gets a forward slash.
    const std::vector<std::pair<wxString, wxString>> cases = {
        {"C:\\down", "C:\\down/a.txt"}, {"", "/a.txt"}, {"/l/", "/l/a.txt"}};
    qor::NetFileItem item;
    item.Name = "a.txt";
    for (const auto& [folder, joined] : cases)
        thread->QueueUploadFolder("/r", folder, {item}, "w", "one", {});
    // With two items there is no single path to name, so the joined path stays empty.
    thread->QueueUploadFolder("/r", "/l", {item, item}, "w", "two", {});
    ASSERT_TRUE(recorder.WaitForEvents(4));
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(recorder.events[i].data->JoinedPath, cases[i].second) << cases[i].first;
    EXPECT_EQ(recorder.events[3].data->JoinedPath, "");
}

TEST_F(NetThreadTest, TenCommandsRunInQueueOrder)
{
    Start();
    Strings expected;
    for (int i = 0; i < 10; ++i) {
        const wxString path = wxString::Format("/f%d", i);
        // The path doubles as the request id, which lets the order of the results be checked as
        // well as that of the calls.
        thread->QueueMakeDir(path, "w", path);
        expected.push_back("MakeDir(" + path.utf8_string() + ")");
    }
    ASSERT_TRUE(recorder.WaitForEvents(10));
    EXPECT_EQ(script->Calls(), expected);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(recorder.events[i].data->RequestId, wxString::Format("/f%d", i));
}

// Commands queued from several threads while the worker keeps going idle:
// every one runs, none waits for a later enqueue.
TEST_F(NetThreadTest, EnqueuesRacingAnIdleThreadAreNeverLost)
{
    Start();
    constexpr int producers = 4;
    constexpr int perProducer = 50;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([this, p] {
            for (int i = 0; i < perProducer; ++i) {
                thread->QueueCreateFile(wxString::Format("/%d-%d", p, i), "w", "r");
                // Holds for 0, 7, up to 49, so each producer pauses eight times, giving the worker
                // chances to empty the queue and go idle between commands.
                if (i % 7 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    for (std::thread& t : threads)
        t.join();
    // Four producers of fifty commands make 200 events. Only counts are compared, since the
    // producers interleave freely.
    ASSERT_TRUE(recorder.WaitForEvents(producers * perProducer));
    EXPECT_EQ(script->Calls().size(), static_cast<size_t>(producers * perProducer));
}

// Properties queued behind a running command apply after it, end the
// connection first, run without the busy mark, and reach later notices.
TEST_F(NetThreadTest, AccountUpdateWaitsForTheRunningCommand)
{
    Start();
    Hold("Delete", "busy");
    EXPECT_TRUE(thread->IsBusy());
    qor::NetAccountProperties changed{{"Server Address", "other.example"}, {"Port", "21"}};
    thread->UpdateAccount(changed);
    // The update is queued like a command and counts as pending; the call log shows that it has
    // not touched the connection yet.
    EXPECT_EQ(thread->GetPendingCommandCount(), 1);
    EXPECT_EQ(script->Calls(), (Strings{"Delete(/held)"}));

    {
        // Swapped while Delete is still held, so that the release lets Delete finish and the
        // worker stops next in the update's Disconnect.
        std::lock_guard lock(script->mutex);
        script->blocking = {"Disconnect"};
    }
    script->Release();
    ASSERT_TRUE(script->WaitUntilHeld("Disconnect"));
    EXPECT_FALSE(thread->IsBusy());
    EXPECT_FALSE(thread->IsTransferring());
    script->Release();
    thread->QueueConnect("w", "reconnect");
    // Two events, from Delete and Connect; the update posts none. Waiting for the reconnect also
    // makes sure the new address is in force before the download's notice is put together.
    ASSERT_TRUE(recorder.WaitForEvents(2));

    thread->QueueDownload("/r", "a.txt", "/l/a.txt", "w", "after", {});
    ASSERT_TRUE(recorder.WaitForEvents(4));
    EXPECT_EQ(script->Calls(),
              (Strings{"Delete(/held)", "Disconnect()", "Connect()", "Download(/r,a.txt,/l/a.txt)"}));
    EXPECT_EQ(recorder.events[2].id, 13022);
    EXPECT_EQ(recorder.events[2].data->Url, "ftp://other.example:21/r/a.txt");
    EXPECT_EQ(recorder.events[2].data->AccountId, "acc-1");  // keys not given stay
}

TEST_F(NetThreadTest, CancellingTheRunningRequestAbortsItWithoutANotice)
{
    Start();
    Hold("Connect", "running");
    // No release follows: the abort itself has to end the held call.
    thread->CancelRequest("running");
    ASSERT_TRUE(recorder.WaitForEvents(1));
    // A cancel notice, 13016, would have time to arrive here and break the next check.
    PumpFor(20ms);
    ASSERT_EQ(recorder.Ids(), (std::vector<int>{13002}));
    EXPECT_FALSE(recorder.events[0].data->Result);
    EXPECT_TRUE(recorder.events[0].data->Aborted);

    // The next command starts with the abort and cancelled flags clear.
    thread->QueueConnect("w", "next");
    ASSERT_TRUE(recorder.WaitForEvents(2));
    EXPECT_TRUE(recorder.events[1].data->Result);
    EXPECT_FALSE(recorder.events[1].data->Aborted);
}

TEST_F(NetThreadTest, CancellingAQueuedRequestRemovesOnlyTheFirstWithOneNotice)
{
    Start();
    Hold("Connect", "running");
    thread->QueueMakeDir("/a", "queue-window", "twice");
    thread->QueueMakeDir("/b", "queue-window", "twice");
    // Two queued commands share this id and one call removes only /a; the unknown id below matches
    // nothing and posts nothing. One command stays pending.
    thread->CancelRequest("twice");
    thread->CancelRequest("nobody");
    EXPECT_EQ(thread->GetPendingCommandCount(), 1);
    script->Release();
    ASSERT_TRUE(recorder.WaitForEvents(3));
    PumpFor(20ms);

    // The cancel notice comes first because it is posted while Connect is still held; then follow
    // the results of Connect and of the remaining MakeDir, /b.
    ASSERT_EQ(recorder.Ids(), (std::vector<int>{13016, 13002, 13009}));
    const qor::NetEventData& notice = *recorder.events[0].data;
    EXPECT_FALSE(notice.Result);
    EXPECT_EQ(notice.RequestId, "twice");
    EXPECT_EQ(notice.RegistrantId, "queue-window");
    EXPECT_EQ(notice.AccountId, "acc-1");
    EXPECT_EQ(notice.ThreadId, thread->GetId());
    EXPECT_EQ(script->Calls(), (Strings{"Connect()", "MakeDir(/b)"}));
}

TEST_F(NetThreadTest, StopDropsQueuedCommandsSilentlyAndAbortsTheRunningOne)
{
    Start();
    Hold("Connect", "running");
    for (int i = 0; i < 5; ++i)
        thread->QueueDownload("/r", wxString::Format("f%d", i), "/l", "w", "queued", {});
    // Waiting here puts the notices ahead of the aborted Connect's result, which makes the order
    // below certain.
    ASSERT_TRUE(recorder.WaitForEvents(5));  // the five queued notices
    StopAndJoin();

    // Five notices and one Connect result: the dropped downloads give neither a 13005 result nor a
    // cancel notice.
    std::vector<int> expected(5, 13022);
    expected.push_back(13002);
    EXPECT_EQ(recorder.Ids(), expected);
    EXPECT_TRUE(recorder.events[5].data->Aborted);
    EXPECT_EQ(script->Calls(), (Strings{"Connect()"}));
    EXPECT_EQ(recorder.exited, 1);
}

// A command waiting for its password the way a login does gets an empty
// answer when the thread stops, so the owner can join the thread.
TEST_F(NetThreadTest, StopWakesAPasswordWait)
{
    // Atomic, because the test thread stores it after Start and the hook reads it on the worker;
    // it is set before Connect is queued, so the hook finds it filled.
    std::atomic<qor::NetThreadFileBased*> waiter{nullptr};
    std::atomic<bool> woken{false};
    script->hook = [&](const std::string& operation) {
        if (operation != "Connect")
            return;
        qor::NetThreadFileBased* t = waiter.load();
        // Held from before the announcement until Wait gives it up, so a stop signalled under this
        // mutex cannot slip in between the check and the wait.
        wxMutexLocker lock(t->GetMutex());
        {
            // Reports the wait by hand as a held operation, which is what
            // WaitUntilHeld("password") below looks for.
            std::lock_guard held(script->mutex);
            script->held = "password";
            script->changed.notify_all();
        }
        // Checked in a loop because a condition may wake without a stop.
        while (!t->IsStopping())
            t->GetCondition().Wait();
        woken = true;
    };
    Start();
    waiter = thread;
    thread->QueueConnect("w", "login");
    ASSERT_TRUE(script->WaitUntilHeld("password"));
    StopAndJoin();
    EXPECT_TRUE(woken);
}

// Queued notices read a copy of the account's address while the worker
// rewrites the account: the thread sanitizer sees no race.
TEST_F(NetThreadTest, QueuedNoticesDoNotReadTheLiveAccount)
{
    Start();
    for (int i = 0; i < 50; ++i) {
        thread->UpdateAccount({{"Server Address", wxString::Format("host%d", i)}});
        thread->QueueTransferMarker("/r", "m", "w", "marker", "", {});
    }
    // Fifty markers with a notice and a result each make 100 events; the account updates add none.
    ASSERT_TRUE(recorder.WaitForEvents(100));
    const qor::NetEventData& last = *recorder.events.back().data;
    EXPECT_EQ(last.CommandCode, qor::NET_CMD_TRANSFER_MARKER);
}

}  // namespace
