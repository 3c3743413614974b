// The remote file dialog's list over 20,000 entries: a listing result drawn
// into the list, a column click that sorts and draws again (under xvfb-run),
// and, without a window, the sort and the local name filter alone.
#include <deque>

#include <benchmark/benchmark.h>
#include <wx/listctrl.h>

#include "Net/NetEventTypes.h"
#include "Net/manager/NetworkManager.h"
#include "netui/NetFileDialog.h"
#include "netui/RemoteListModel.h"
#include "platform/PrivateTempFolder.h"
#include "accounts/AccountStore.h"

namespace {

constexpr int kEntries = 20000;

// Sizes and dates rise with the index while names come scrambled, so a name sort has to move
// entries. Every tenth entry is a folder, 2,000 in all.
std::vector<qor::NetFileItem> Entries()
{
    std::vector<qor::NetFileItem> items(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        qor::NetFileItem& item = items[i];
        item.Kind = i % 10 == 0 ? qor::FileItemTypeDirectory : qor::FileItemTypeFile;
        // 7919 shares no factor with 20000, so each number from 0 to 19999 occurs once: i = 1, 2,
        // 3 give 07919, 15838 and 03757. The product stays below 2^31.
        item.Name = wxString::Format(i % 3 == 0 ? "report-%05d.txt" : "Data_%05d.bin", (i * 7919) % kEntries);
        item.Size = static_cast<int64_t>(i) * 4099;
        item.Modified = wxDateTime(static_cast<time_t>(1600000000 + i * 60));
        item.KindText = item.Kind == qor::FileItemTypeDirectory ? "Folder" : "File";
    }
    return items;
}

// ProcessEvent runs the handler before it returns, so a caller that times this call times the
// handling too, along with the copy of `items` into a new payload.
void DeliverListing(NetFileDialog& dialog, const std::vector<qor::NetFileItem>& items)
{
    auto* data = new qor::NetEventData;
    data->Result = true;
    data->CurrentFolder = "/pub";
    data->Items = items;
    qor::PayloadEvent event(qorEVT_NET_COMMAND, qor::NET_EVENT_LISTING);
    event.SetClientObject(data);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// The manager is created first because the dialog is given a plain pointer to it.
struct DialogRig {
    DialogRig()
    {
        qor::NetManagerConfig config;
        config.accountStoreLocator = BuildDefaultAccountLocator(platform::GetPrivateTempBase() + "/remote-list-bench");
        manager = std::make_unique<qor::NetworkManager>(config);
        dialog = new NetFileDialog(manager.get(), nullptr, wxID_ANY, "bench");
        dialog->SetSize(900, 700);
        dialog->Show();
    }
    // wxWidgets windows are ended through Destroy, not delete, hence the plain pointer.
    ~DialogRig() { dialog->Destroy(); }
    std::unique_ptr<qor::NetworkManager> manager;
    NetFileDialog* dialog = nullptr;
};

void ListingDrawn(benchmark::State& state)
{
    DialogRig rig;
    const std::vector<qor::NetFileItem> items = Entries();
    // One dialog serves all iterations, so every delivery after the first meets a list that has
    // already had this listing.
    for (auto _ : state)
        DeliverListing(*rig.dialog, items);
    state.counters["rows"] = rig.dialog->GetRemoteList()->GetItemCount();
}
BENCHMARK(ListingDrawn)->Unit(benchmark::kMillisecond);

void ColumnClickRedrawn(benchmark::State& state)
{
    DialogRig rig;
    DeliverListing(*rig.dialog, Entries());
    int column = 0;
    for (auto _ : state) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, 10066);
        // The columns go 1, 2, 3, 0, 1, so no click repeats the column before it.
        click.m_col = column = (column + 1) % 4;
        rig.dialog->GetEventHandler()->ProcessEvent(click);
    }
}
BENCHMARK(ColumnClickRedrawn)->Unit(benchmark::kMillisecond);

void SortAndFilterWithoutWindow(benchmark::State& state)
{
    const std::vector<qor::NetFileItem> entries = Entries();
    const RemoteNameFilter filter("*.txt");
    size_t shown = 0;
    int key = 0;
    for (auto _ : state) {
        // A new copy puts each pass back to the unsorted order; its cost is part of the measured
        // time.
        std::deque<qor::NetFileItem> items(entries.begin(), entries.end());
        key = NextRemoteSortKey(key, 1);
        shown = VisibleRemoteItems(items, key, false, filter).size();
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(SortAndFilterWithoutWindow)->Unit(benchmark::kMillisecond);

}  // namespace
