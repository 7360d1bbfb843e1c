/*
 * Checks how a receiver brings messages to the handler registered for their id, both sent ones,
 * whose caller waits for the result, and posted ones, which run later from the event loop. The
 * fixture's handler records each message's code and the thread it ran on, and the tests compare
 * these records with what went in. Messages from a second thread are handled only while the test
 * thread takes Qt events, so the test has to run the loop before it looks at the records.
 */
#include "platform/qt/MessageReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <memory>
#include <thread>
#include <vector>

namespace {

using platform::Message;
using platform::MessageSink;
using platform::qt::MessageReceiver;

constexpr platform::MessageId kNotify = 2024;
constexpr platform::MessageId kOther = 2124;

struct Handled {
    std::intptr_t code;
    QThread* thread;
};

class MessageReceiverTest : public ::testing::Test {
protected:
    MessageReceiverTest() {
        receiver.SetHandler(kNotify, [this](const Message& message) {
            handled.push_back({message.wParam, QThread::currentThread()});
            const int* value = message.Param<int>();
            // Mixes both arguments, so that one number shows that each arrived: code 3 with
            // parameter 4 gives 3 * 10 + 4 = 34. A null parameter pointer adds 0.
            return static_cast<platform::MessageResult>(message.wParam * 10 + (value ? *value : 0));
        });
    }

    MessageReceiver receiver;
    std::vector<Handled> handled;
};

TEST_F(MessageReceiverTest, SentOnItsOwnThreadRunsAtOnce) {
    EXPECT_EQ(receiver.Send({kNotify, 3, 4}), 34);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].thread, QThread::currentThread());
    // No handler: 0, and nothing runs.
    EXPECT_EQ(receiver.Send({kOther, 1, {}}), 0);
    EXPECT_EQ(handled.size(), 1u);
}

TEST_F(MessageReceiverTest, SentFromAnotherThreadRunsOnTheReceiversThreadAndWaits) {
    platform::MessageResult result = 0;
    bool handledBeforeReturn = false;
    std::thread sender([&] {
        MessageSink& sink = receiver;
        result = sink.Send({kNotify, 7, 1});
        // Read on the sender's thread right after Send returns: true shows that the handler had
        // run by then.
        handledBeforeReturn = !handled.empty();
    });
    // The handler can run only while this thread takes events.
    while (!QTest::qWaitFor([&] { return !handled.empty(); }, 10)) {
    }
    sender.join();
    EXPECT_EQ(result, 71);
    EXPECT_TRUE(handledBeforeReturn);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].thread, QThread::currentThread());
}

TEST_F(MessageReceiverTest, PostedMessagesRunLaterInTheOrderPosted) {
    std::thread poster([&] {
        for (int code = 0; code < 100; ++code) {
            receiver.Post({kNotify, code, {}});
        }
    });
    // Queues all 100 posts before this thread adds its own, which makes code 100 the last of 101.
    poster.join();
    receiver.Post({kNotify, 100, {}});
    EXPECT_TRUE(handled.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(handled.size(), 101u);
    for (int code = 0; code <= 100; ++code) {
        EXPECT_EQ(handled[static_cast<std::size_t>(code)].code, code);
        EXPECT_EQ(handled[static_cast<std::size_t>(code)].thread, QThread::currentThread());
    }
}

TEST(MessageReceiver, APostedRecordTravelsWithTheMessageAndIsDroppedWithTheReceiver) {
    auto record = std::make_shared<std::string>("progress 40%");
    std::vector<std::string> seen;
    {
        MessageReceiver receiver;
        receiver.SetHandler(kNotify, [&](const Message& message) {
            seen.push_back(**message.Param<std::shared_ptr<std::string>>());
            return platform::MessageResult{0};
        });
        receiver.Post({kNotify, 0, record});
        QCoreApplication::processEvents();
        receiver.Post({kNotify, 0, record});
        // One reference is the test's and one the queued message's; the message already handled
        // has let go of its own.
        EXPECT_EQ(record.use_count(), 2);
    }
    // The second message went with the receiver, unhandled, and released its record.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<std::string>{"progress 40%"});
    EXPECT_EQ(record.use_count(), 1);
}

TEST(MessageReceiver, AHandlerCanBeReplacedAndRemoved) {
    MessageReceiver receiver;
    receiver.SetHandler(kNotify, [](const Message&) { return platform::MessageResult{1}; });
    receiver.SetHandler(kNotify, [](const Message&) { return platform::MessageResult{2}; });
    EXPECT_EQ(receiver.Send({kNotify, 0, {}}), 2);
    // A null handler removes the registration, so the next Send answers 0 as for an unknown id.
    receiver.SetHandler(kNotify, nullptr);
    EXPECT_EQ(receiver.Send({kNotify, 0, {}}), 0);
}

}  // namespace
