#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/Report.h"

// Where accepted reports are kept. One instance is one connection: the writer owns one for
// its inserts, and each dashboard request opens its own to read.
class ReportStore {
public:
    struct LevelRow {
        int chapter, level, result, duration, hint;
        std::string token;
    };
    struct PurchaseRow {
        int64_t receivedAt;
        int payment, unlockChapter;
        double payMoney;
    };

    virtual ~ReportStore() = default;
    // All of them or none, durable once this returns; throws StoreError on failure.
    virtual void Insert(const std::vector<Report>& reports) = 0;
    virtual void ReadLevels(const std::function<void(const LevelRow&)>& row) = 0;
    virtual void ReadPurchases(const std::function<void(const PurchaseRow&)>& row) = 0;
    virtual int64_t Count() = 0;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens a new connection to the same store.
using StoreOpener = std::function<std::unique_ptr<ReportStore>()>;
