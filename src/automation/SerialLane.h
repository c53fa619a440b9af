#pragma once

#include <coroutine>
#include <deque>
#include <utility>

// Lets coroutines on the main thread take turns: one holds the lane at a time, the others wait
// suspended (never blocking the thread) and get it in the order they asked.
//
//     auto turn = co_await lane.enter();
//     ... // nobody else is in the lane until `turn` goes out of scope
class SerialLane {
public:
    // Holding one is holding the lane; letting it go hands the lane to the next in line.
    class Turn {
    public:
        explicit Turn(SerialLane *lane)
            : m_lane(lane) {}
        Turn(Turn &&other) noexcept
            : m_lane(std::exchange(other.m_lane, nullptr)) {}
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        Turn &operator=(Turn &&) = delete;
        ~Turn() {
            if (m_lane)
                m_lane->leave();
        }

    private:
        SerialLane *m_lane;
    };

    class Entry {
    public:
        explicit Entry(SerialLane *lane)
            : m_lane(lane) {}
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiter);
        Turn await_resume() noexcept { return Turn(m_lane); }

    private:
        SerialLane *m_lane;
    };

    Entry enter() { return Entry(this); }
    bool busy() const { return m_busy; }

private:
    void leave();

    bool m_busy = false;
    std::deque<std::coroutine_handle<>> m_waiting;
};
