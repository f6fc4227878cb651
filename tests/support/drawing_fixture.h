// A fresh drawing, alone in the session, whose unit variables a test sets; a silent user.
#pragma once
#include <gtest/gtest.h>

#include "ed/XrApDocument.h"
#include "ed/XrEdResbuf.h"
#include "ed/XrEdUser.h"

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAll();
        xruser::clearAnswers();
        xruser::clearLog();
        ASSERT_TRUE(xrDocManager()->newDocument(L"Camera"));
    }
    void TearDown() override {
        xruser::clearAnswers();
        xruser::clearLog();
        closeAll();
    }
    static void closeAll() {
        for (XrApDocument* d : xrDocManager()->documents()) xrDocManager()->closeDocument(d);
    }
    static void setVar(const wchar_t* name, short value) {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = value;
        ASSERT_EQ(xredSetVar(name, &rb), RTNORM) << name;
    }
};
