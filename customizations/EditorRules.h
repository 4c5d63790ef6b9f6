#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "customizations/ChangeQueue.h"
#include "platform/view/Views.h"
#include "state/UserSettings.h"

// The rules the three list editors share, over each page's own state `S` (which has `showAlert`
// and `activeAlert`) and its own row lists.
namespace editor_rules {

template <typename Row>
using Rows = platform::view::State<std::vector<Row>>;

// Removes the rows at `offsets` at once and gives their ids, read before anything was removed,
// lowest position first: one delete request per row.
template <typename Row, typename Id>
std::vector<std::int64_t> removeRows(Rows<Row>& list, const platform::view::IndexSet& offsets, Id idOf) {
    platform::view::IndexSet sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int64_t> ids;
    for (int i : sorted)
        if (i >= 0 && i < int(list->size())) ids.push_back(idOf((*list)[std::size_t(i)]));
    list.modify([&](std::vector<Row>& rows) { platform::view::removeElements(rows, sorted); });
    return ids;
}

// Queues one delete or move. `send(answer, noAnswer)` starts its request; the queue goes on once
// either has run, and `answered` gets the backend's status.
template <typename Send>
void sendInOrder(ChangeQueue& queue, Send send, std::function<void(std::int64_t)> answered) {
    queue.enqueue([send = std::move(send), answered = std::move(answered)](std::function<void()> settled) {
        send(
            [answered, settled](std::int64_t response) {
                settled();
                answered(response);
            },
            settled);
    });
}

// The backend's answer to one delete or move: 1 reloads, 0 shows the refusal, anything else only
// raises the signal, which every answer raises. `page` is null once the page is gone: then only
// the signal.
template <typename S, typename Alert>
void answerChange(S* page, std::int64_t response, Alert refused, const std::function<void(S&)>& reload,
                  const std::shared_ptr<UserSettings>& settings) {
    if (page) {
        if (response == 1) {
            reload(*page);
        } else if (response == 0) {
            page->activeAlert = refused;
            page->showAlert = true;
        }
    }
    if (settings) settings->updateDashboardFromInterface = true;
}

// A load of a component editor: a list of status 1 shows, any other status shows nothing.
template <typename S, typename Row>
void showLoad(S& page, Rows<Row> S::*rows, platform::view::State<int> S::*loaded,
              std::optional<std::int64_t> status, const std::vector<Row>& got) {
    if (status == 1) {
        page.*rows = got;
        page.*loaded = 1;
    } else {
        page.*loaded = 0;
    }
}

// A component editor's reload after a confirmed delete: nothing left, or no layout (2), closes
// the page; another status shows nothing.
template <typename S, typename Row>
void showReloadAfterDelete(S& page, Rows<Row> S::*rows, platform::view::State<int> S::*loaded,
                           std::optional<std::int64_t> status, const std::vector<Row>& got) {
    if (status == 1) {
        page.*rows = got;
        if (got.empty())
            page.dismiss();
        else
            page.*loaded = 1;
    } else if (status == 2) {
        page.*loaded = 0;
        page.dismiss();
    } else {
        page.*loaded = 0;
    }
}

}  // namespace editor_rules
