#pragma once
// One cafe order, as a customer wants it or as the tray holds it, and the parts
// an order is made of, by which the tray's and the bubbles' pictures are kept too.
#include <array>
#include <cstddef>

// The parts of an order, in the order a record lists them.
enum class OrderPart { Cup, Drink, Milk, Cream, Syrup, Cake };
inline constexpr std::size_t kOrderParts = 6;

// One T for each order part, indexed by the part; it iterates in OrderPart order.
template <class T>
struct PartArray {
    using Items = std::array<T, kOrderParts>;
    using value_type = T;
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    Items items{};

    T& operator[](OrderPart part) { return items[static_cast<std::size_t>(part)]; }
    const T& operator[](OrderPart part) const { return items[static_cast<std::size_t>(part)]; }
    iterator begin() { return items.begin(); }
    iterator end() { return items.end(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }
    bool operator==(const PartArray&) const = default;
};

// A code per part, 0 for none (cup 1; drink 2, 3, 4, 6; milk 5; cream 7;
// syrup 8, 9, 10; cake 11, 12, 13).
using OrderRecord = PartArray<int>;
