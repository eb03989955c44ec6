#include <gtest/gtest.h>

#include <memory>

#include "bridges/HttpWorker.h"
#include "tests/support/engine/LoopbackServer.h"

// A report asked for just before the game quits still arrives, though the server takes its time
// and the network thread had not even started.
TEST(HttpWorkerTest, WhatWasAskedForBeforeTheWorkerGoesIsStillSent) {
    LoopbackServer server;
    std::shared_ptr<const HttpWorker::Request> request;
    {
        HttpWorker worker;
        request = worker.Get(server.Url("/slow"));
    }
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/slow"});
    EXPECT_TRUE(request->done.load());
    EXPECT_EQ(request->error, "");
}
