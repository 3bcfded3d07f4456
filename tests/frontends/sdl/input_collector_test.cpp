/*
 * Checks how pointer and key events are gathered into an InputFrame. A pointer call answers
 * whether its event fits the frame being gathered; after a false, the event has to be offered
 * again once take() has run. take() hands over the frame and starts the next, which keeps the
 * position and held state but not the presses, releases and keys.
 */
#include "frontends/sdl/input_collector.hpp"

#include <gtest/gtest.h>

using namespace pediachir;

TEST(InputCollector, AQuickClickAtOnePlaceFitsInOneFrame) {
    InputCollector in;
    ASSERT_TRUE(in.pointer_down({10, 20}));
    ASSERT_TRUE(in.pointer_up({10, 20}));
    const InputFrame f = in.take();
    EXPECT_TRUE(f.pointer_went_down);
    EXPECT_TRUE(f.pointer_went_up);
    EXPECT_FALSE(f.pointer_held);
    EXPECT_EQ(f.pointer.x, 10);
}

TEST(InputCollector, WhatWouldMovethePressWaitsForTheNextFrame) {
    InputCollector in;
    ASSERT_TRUE(in.pointer_down({10, 20}));
    // A frame has a single pointer position, so taking this move would shift the press from (10,
    // 20) to (30, 40). A key carries no position and still joins the frame.
    EXPECT_FALSE(in.pointer_moved({30, 40}));
    EXPECT_FALSE(in.pointer_up({30, 40}));
    EXPECT_FALSE(in.pointer_down({10, 20}));
    in.key_down("i");
    const InputFrame first = in.take();
    EXPECT_TRUE(first.pointer_went_down);
    EXPECT_TRUE(first.pointer_held);
    EXPECT_EQ(first.pointer.x, 10);
    EXPECT_TRUE(first.key_went_down("i"));

    ASSERT_TRUE(in.pointer_up({30, 40}));
    const InputFrame second = in.take();
    EXPECT_FALSE(second.pointer_went_down);
    EXPECT_TRUE(second.pointer_went_up);
    EXPECT_EQ(second.pointer.x, 30);
    EXPECT_TRUE(second.keys_down.empty());
}

TEST(InputCollector, APressAfterAReleaseIsTheNextFramesPress) {
    InputCollector in;
    ASSERT_TRUE(in.pointer_down({1, 1}));
    (void)in.take();
    ASSERT_TRUE(in.pointer_up({1, 1}));
    // The frame already holds a release at (1, 1), and its one position cannot serve a press at
    // (5, 5) too.
    EXPECT_FALSE(in.pointer_down({5, 5}));
}

TEST(InputCollector, HeldAndPositionCarryOverQuietFrames) {
    InputCollector in;
    ASSERT_TRUE(in.pointer_down({7, 8}));
    (void)in.take();
    EXPECT_FALSE(in.has_events());
    const InputFrame quiet = in.take();
    EXPECT_TRUE(quiet.pointer_held);
    EXPECT_FALSE(quiet.pointer_went_down);
    EXPECT_EQ(quiet.pointer.y, 8);
}
