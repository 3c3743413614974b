/*
 * These tests fix who owns the payload of a network event on its way from poster to handler.
 * PostPayloadEvent queues an event with a heap object, and ProcessPendingEvents delivers it on the
 * same thread, so no running event loop is needed. Payloads count their deletions, which shows
 * whether the event or the handler freed them. Forwarding and password requests are the two
 * special cases: one copies the payload for each receiver, the other carries a pointer it does not
 * own.
 */
#include "Net/NetEventTypes.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "accounts/AccountEventData.h"

namespace {

// A payload that counts its deletions.
struct CountedPayload : wxClientData {
    // The counter belongs to the test and must outlive the payload, because the destructor writes
    // through this pointer.
    explicit CountedPayload(int* deletions) : deletions(deletions) {}
    ~CountedPayload() override { ++*deletions; }
    int* deletions;
};

TEST(NetEventTypes, SevenDistinctTypes)
{
    // A set drops duplicates, so a size of seven proves that no two types are equal. None may be
    // wxEVT_NULL either, the value that stands for no event type.
    const std::set<wxEventType> types = {qorEVT_NET_COMMAND, qorEVT_NET_ACCOUNT, qorEVT_NET_LOG,
                                         qorEVT_NET_PASSWORD, qorEVT_NET_TREE, qorEVT_NET_TREE_ACTION,
                                         qorEVT_NET_QUEUE};
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(types.count(wxEVT_NULL), 0u);
}

TEST(PayloadEvent, APayloadNoHandlerTakesIsFreedOnce)
{
    int deletions = 0;
    wxEvtHandler unbound;
    // Posting hands the payload over. With no handler bound, the event itself has to free it once
    // it has been processed.
    qor::PostPayloadEvent(&unbound, qorEVT_NET_COMMAND, qor::NET_EVENT_LISTING, new CountedPayload(&deletions));
    unbound.ProcessPendingEvents();
    EXPECT_EQ(deletions, 1);

    // Bound, but the handler never looks at the payload.
    wxEvtHandler ignoring;
    ignoring.Bind(qorEVT_NET_LOG, [](qor::PayloadEvent&) {});
    qor::PostPayloadEvent(&ignoring, qorEVT_NET_LOG, qor::NET_LOG_TEXT, new CountedPayload(&deletions));
    ignoring.ProcessPendingEvents();
    EXPECT_EQ(deletions, 2);

    // A handler that takes the payload deletes it; the event does not again.
    wxEvtHandler taking;
    taking.Bind(qorEVT_NET_LOG, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
    qor::PostPayloadEvent(&taking, qorEVT_NET_LOG, qor::NET_LOG_TEXT, new CountedPayload(&deletions));
    taking.ProcessPendingEvents();
    EXPECT_EQ(deletions, 3);

    // Replacing a payload nobody took frees the old one.
    {
        qor::PayloadEvent event(qorEVT_NET_QUEUE, qor::NET_QUEUE_CLEAR_LIST);
        event.SetClientObject(new CountedPayload(&deletions));
        event.SetClientObject(new CountedPayload(&deletions));
        EXPECT_EQ(deletions, 4);
    }
    // The second payload was still held when the event went out of scope, so its destructor freed
    // it.
    EXPECT_EQ(deletions, 5);
}

TEST(PayloadEvent, ForwardingGivesEachReceiverItsOwnPayload)
{
    std::vector<qor::AccountEventData*> received;
    std::vector<wxEvtHandler> receivers(3);
    for (wxEvtHandler& receiver : receivers) {
        receiver.Bind(qorEVT_NET_ACCOUNT, [&received](qor::PayloadEvent& event) {
            // The handler takes the payload and keeps the bare pointer, so ownership passes to the
            // test, which deletes all three at the end.
            received.push_back(dynamic_cast<qor::AccountEventData*>(event.GetClientObject()));
        });
    }
    wxEvtHandler manager;
    manager.Bind(qorEVT_NET_ACCOUNT, [&receivers](qor::PayloadEvent& event) {
        // Taking the payload makes this handler its owner. The smart pointer frees it on every
        // return, including the early one for a payload of another type.
        std::unique_ptr<wxClientData> payload(event.GetClientObject());
        const auto* data = dynamic_cast<const qor::AccountEventData*>(payload.get());
        if (data == nullptr)
            return;
        // Each receiver needs a copy of its own, since each event owns what it carries. One shared
        // pointer would be deleted more than once.
        for (wxEvtHandler& receiver : receivers)
            qor::PostPayloadEvent(&receiver, qorEVT_NET_ACCOUNT, event.GetId(), new qor::AccountEventData(*data));
    });

    qor::AccountList list;
    list.Insert({{"Account Id", "{1}"}});
    auto* data = new qor::AccountEventData(qor::AccountEventReplaceList);
    data->SetAccountList(list);
    qor::PostPayloadEvent(&manager, qorEVT_NET_ACCOUNT, qor::AccountEventReplaceList, data);
    // The manager has to run first, because its handler is what fills the receivers' queues.
    manager.ProcessPendingEvents();
    for (wxEvtHandler& receiver : receivers)
        receiver.ProcessPendingEvents();

    ASSERT_EQ(received.size(), 3u);
    // Distinct addresses alone would not rule out shared contents, so one payload's list is
    // replaced and another must still contain "{1}".
    EXPECT_EQ(std::set<qor::AccountEventData*>(received.begin(), received.end()).size(), 3u);
    received[0]->SetAccountList(qor::AccountList());
    EXPECT_TRUE(received[1]->GetAccountList().Contains("{1}"));
    EXPECT_EQ(received[2]->EventId, qor::AccountEventReplaceList);
    for (qor::AccountEventData* payload : received)
        delete payload;
}

TEST(PayloadEvent, PasswordRequestsRideWithoutOwnership)
{
    int deletions = 0;
    // The request lives on the stack, so an event that deleted it would be an error. It is
    // declared after the counter and therefore destroyed before it.
    CountedPayload request(&deletions);  // owned by the waiting thread
    void* seen = nullptr;
    wxEvtHandler manager;
    manager.Bind(qorEVT_NET_PASSWORD, [&seen](qor::PayloadEvent& event) { seen = event.GetClientData(); });
    qor::PayloadEvent event(qorEVT_NET_PASSWORD, qor::NET_EVENT_PASSWORD_REQUEST);
    // SetClientData carries a plain pointer without ownership, unlike SetClientObject. wxPostEvent
    // queues a copy of the event, and the handler still sees the same address.
    event.SetClientData(&request);
    wxPostEvent(&manager, event);
    manager.ProcessPendingEvents();
    EXPECT_EQ(seen, &request);
    EXPECT_EQ(deletions, 0);
}

}  // namespace
