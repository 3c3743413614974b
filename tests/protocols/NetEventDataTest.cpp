#include "Net/NetEventData.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Net/NetEvent.h"
#include "tests/protocols/NetEventRecorder.h"

namespace {

qor::NetEventData FilledEvent()
{
    qor::NetEventData data;
    data.RequestId = "req";
    data.CommandCode = 19;
    qor::NetFileItem item;
    item.Name = "dir";
    item.Kind = qor::FileItemTypeDirectory;
    item.Children.resize(2);
    data.Items = {item};
    data.Result = true;
    data.BytesDone = 42;
    data.Context.List1.Add("*.txt");
    data.Context.Value1 = 7;
    data.FeatureLines.Add(" UTF8");
    return data;
}

TEST(NetEventDataTest, Defaults)
{
    const qor::NetEventData data;
    EXPECT_EQ(data.ItemType, qor::FileItemTypeFile);
    EXPECT_FALSE(data.Result);
    EXPECT_FALSE(data.Aborted);
    EXPECT_EQ(data.BytesTotal, 0);
    EXPECT_EQ(data.BytesDone, 0);
    EXPECT_EQ(data.Context.Value1, 0);
    EXPECT_TRUE(data.Context.List1.empty());
    const qor::NetFileItem item;
    EXPECT_EQ(item.Kind, qor::FileItemTypeFile);
    EXPECT_FALSE(item.Modified.IsValid());
    EXPECT_TRUE(item.Flag7);
    EXPECT_FALSE(item.IsFolderRequest);
}

TEST(NetEventDataTest, CopiesAssignmentAndSwapAreIndependent)
{
    const qor::NetEventData original = FilledEvent();
    qor::NetEventData copy(original);
    copy.Items[0].Children.clear();
    copy.Context.List1[0] = "*.bak";
    EXPECT_EQ(original.Items[0].Children.size(), 2u);
    EXPECT_EQ(original.Context.List1[0], "*.txt");

    qor::NetEventData assigned;
    assigned = original;
    EXPECT_EQ(assigned.RequestId, "req");
    EXPECT_EQ(assigned.Items[0].Children.size(), 2u);
    EXPECT_EQ(assigned.FeatureLines[0], " UTF8");

    qor::NetEventData other;
    other.RequestId = "other";
    other.ItemType = qor::FileItemTypeLink;
    assigned.Swap(other);
    EXPECT_EQ(assigned.RequestId, "other");
    EXPECT_EQ(assigned.ItemType, qor::FileItemTypeLink);
    EXPECT_TRUE(assigned.Items.empty());
    EXPECT_EQ(other.RequestId, "req");
    EXPECT_EQ(other.Context.Value1, 7);
    EXPECT_EQ(other.BytesDone, 42);
    EXPECT_EQ(other.ItemType, qor::FileItemTypeFile);
}

// A forwarder gives each receiver its own copy; each frees it on its own.
TEST(NetEventDataTest, ForwardedCopiesBelongToTheirReceivers)
{
    olvex::test::NetEventRecorder receivers[3];
    auto received = std::make_unique<qor::NetEventData>(FilledEvent());
    for (auto& receiver : receivers)
        qor::PostPayloadEvent(&receiver, qorEVT_NET_COMMAND, 13019, new qor::NetEventData(*received));
    received.reset();
    for (auto& receiver : receivers)
        ASSERT_TRUE(receiver.WaitForEvents(1));
    receivers[0].events.clear();
    receivers[1].events[0].data->Items.clear();
    EXPECT_EQ(receivers[2].events[0].id, 13019);
    EXPECT_EQ(receivers[2].events[0].data->Items[0].Children.size(), 2u);
}

}  // namespace
