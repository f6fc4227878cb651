// Every editor test starts in a session with exactly one fresh document and a silent user.
#pragma once
#include <gtest/gtest.h>

#include "ed/XrApDocument.h"
#include "ed/XrEdUser.h"

class HostedTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        xruser::clearAnswers();
        xruser::clearLog();
        doc = xrDocManager()->newDocument(L"Test");
        ASSERT_TRUE(doc);
    }
    void TearDown() override { closeAll(); }

    static void closeAll() {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }

    XrApDocument* doc = nullptr;
};
