#pragma once

// A notify window for tests: it keeps every message it is sent, code and record.

#include <any>
#include <cstdint>
#include <vector>

#include "platform/Message.h"
#include "records/contigwin/DocumentNotices.h"

namespace test_support {

struct HeardNotice {
    std::int32_t code = 0;
    std::any record;
};

class NoticeLog : public platform::MessageSink {
public:
    platform::MessageResult Send(platform::Message message) override {
        heard.push_back({static_cast<std::int32_t>(message.wParam), std::move(message.lParam)});
        return 1;
    }
    void Post(platform::Message message) override { Send(std::move(message)); }

    std::vector<std::int32_t> Codes() const {
        std::vector<std::int32_t> codes;
        for (const HeardNotice& h : heard) {
            codes.push_back(h.code);
        }
        return codes;
    }
    // The records of type T in the order they came.
    template <class T>
    std::vector<T> Records() const {
        std::vector<T> records;
        for (const HeardNotice& h : heard) {
            if (const auto* record = std::any_cast<T>(&h.record)) {
                records.push_back(*record);
            }
        }
        return records;
    }

    std::vector<HeardNotice> heard;
};

}  // namespace test_support
