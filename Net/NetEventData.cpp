/*
 * Exchanges whole network results member by member, without copying their strings or lists.
 * Assignment of NetEventData builds on it: the operator takes its argument by value, swaps with
 * that copy, and the old contents die with it.
 */
#include "Net/NetEventData.h"

#include <utility>

namespace qor {

// A field added to the struct must be added here too, or assigning a result would leave the
// target's old value in place.
void NetCommandContext::Swap(NetCommandContext& other)
{
    std::swap(Value1, other.Value1);
    std::swap(Value2, other.Value2);
    std::swap(ItemIndex, other.ItemIndex);
    Text.swap(other.Text);
    List1.swap(other.List1);
    List2.swap(other.List2);
    std::swap(Number1, other.Number1);
    std::swap(Number2, other.Number2);
}

// The same holds for this list. Context goes through its own Swap, which keeps its lists from
// being copied.
void NetEventData::Swap(NetEventData& other)
{
    RegistrantId.swap(other.RegistrantId);
    AccountId.swap(other.AccountId);
    ThreadId.swap(other.ThreadId);
    RequestId.swap(other.RequestId);
    std::swap(CommandCode, other.CommandCode);
    Items.swap(other.Items);
    ItemName.swap(other.ItemName);
    SpareText.swap(other.SpareText);
    CurrentFolder.swap(other.CurrentFolder);
    RemotePath.swap(other.RemotePath);
    ProtocolText.swap(other.ProtocolText);
    LocalPath.swap(other.LocalPath);
    Message.swap(other.Message);
    Url.swap(other.Url);
    std::swap(ItemType, other.ItemType);
    std::swap(Result, other.Result);
    std::swap(BytesTotal, other.BytesTotal);
    std::swap(BytesDone, other.BytesDone);
    std::swap(SpareNumber, other.SpareNumber);
    std::swap(Aborted, other.Aborted);
    std::swap(SpareFlag, other.SpareFlag);
    ErrorText.swap(other.ErrorText);
    JoinedPath.swap(other.JoinedPath);
    ItemFullPath.swap(other.ItemFullPath);
    std::swap(RequestNumber, other.RequestNumber);
    Context.Swap(other.Context);
    FeatureLines.swap(other.FeatureLines);
}

}  // namespace qor
