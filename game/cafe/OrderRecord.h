#pragma once
// One cafe order, as a customer wants it or as the tray holds it.

// A code per field, 0 for none (cup 1; drink 2, 3, 4, 6; milk 5; cream 7;
// syrup 8, 9, 10; cake 11, 12, 13).
struct OrderRecord {
    int cup = 0;
    int drink = 0;
    int milk = 0;
    int cream = 0;
    int syrup = 0;
    int cake = 0;
    bool operator==(const OrderRecord&) const = default;
};
