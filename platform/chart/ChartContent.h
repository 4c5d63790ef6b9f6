#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/chart/Mark.h"
#include "platform/view/Identity.h"

namespace platform::chart {

// Marks in the order they were emitted. A mark is content by itself; braces list several;
// `add` appends what a condition asks for; `ForEach` gives the marks of each data element:
//
//     ChartContent content{PointMark(x, y), LineMark(x, y)};
//     if (selected) content.add(RuleMark(x).lineStyle(dashed));
//     return content;
class ChartContent {
  public:
    // A mark and the data element it was made for (none: an empty identity).
    struct Item {
        std::string identity;
        std::size_t element = 0;
        Mark mark;
    };

    ChartContent() = default;
    ChartContent(Mark mark) { add(std::move(mark)); }  // NOLINT: a mark is content
    // Marks and contents in a row: `ChartContent{PointMark(...), LineMark(...)}`.
    template <typename... Parts>
    requires(sizeof...(Parts) > 1 && ((std::is_same_v<std::decay_t<Parts>, Mark> ||
                                       std::is_same_v<std::decay_t<Parts>, ChartContent>)&&...))
        ChartContent(Parts&&... parts) {  // NOLINT: braces list content
        items_.reserve(sizeof...(Parts));
        (add(std::forward<Parts>(parts)), ...);
    }

    ChartContent& add(Mark mark) {
        items_.push_back({std::string(), 0, std::move(mark)});
        return *this;
    }
    ChartContent& add(const ChartContent& content) {
        items_.insert(items_.end(), content.items_.begin(), content.items_.end());
        return *this;
    }
    ChartContent& add(ChartContent&& content) {
        for (auto& item : content.items_) items_.push_back(std::move(item));
        return *this;
    }
    // The marks of one data element: named by its identity and its index in the data.
    ChartContent& add(std::string identity, std::size_t element, ChartContent&& content) {
        for (auto& item : content.items_) items_.push_back({identity, element, std::move(item.mark)});
        return *this;
    }

    const std::vector<Item>& items() const { return items_; }
    std::vector<Item> takeItems() { return std::move(items_); }
    bool empty() const { return items_.empty(); }

  private:
    std::vector<Item> items_;
};

namespace detail {

// A data element's identity: its UUID `id`, or what `view::identityOf` makes of it.
template <typename T>
std::string elementIdentity(const T& item) {
    if constexpr (requires { item.id.uuidString(); })
        return "u" + item.id.uuidString();
    else
        return view::identityOf(item);
}

template <typename Content, typename Element>
concept MarksOf = requires(Content content, const Element& element) {
    { content(element) } -> std::convertible_to<ChartContent>;
};

}  // namespace detail

// The marks `content` emits for each element of `data`, each element identified like a
// `ForEach` row (a UUID `id`, or what `.id(...)` takes), so its marks keep their animations
// while it stays. Inside a chart's content, beside marks drawn once:
//
//     Chart(ChartContent{ForEach(points, pointMarks), RuleMark(now).foregroundStyle(Color::orange())})
template <typename Range, typename Content>
requires detail::MarksOf<Content, typename Range::value_type> ChartContent ForEach(const Range& data,
                                                                                   Content content) {
    ChartContent out;
    std::size_t index = 0;
    for (const auto& element : data)
        out.add(detail::elementIdentity(element), index++, ChartContent(content(element)));
    return out;
}

}  // namespace platform::chart
