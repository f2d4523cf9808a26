/*
 * One background thread takes work and end pairs from a mutex-guarded queue in the order given and
 * runs each work there. Each end is then moved to the heap and posted to the window as FMessage's
 * lParam, and the window's thread hands it to RunDone, which owns and runs it. The destructor
 * stops the loop, drops queued works, joins and frees ends still posted.
 */
#include "win32ui/WorkThread.h"

#include <memory>

TWorkThread::TWorkThread(HWND window, UINT message)
    : FWindow(window), FMessage(message), FThread([this] { Loop(); }) {}

TWorkThread::~TWorkThread() {
  {
    std::lock_guard lock(FLock);
    FStopping = true;
    // Queued works are dropped under the lock; only the running one is waited for.
    FWorks.clear();
  }
  FWake.notify_one();
  FThread.join();
  // Ends posted but not yet run belong to a window that is going: they are freed unrun.
  MSG message;
  while (PeekMessageW(&message, FWindow, FMessage, FMessage, PM_REMOVE)) {
    delete reinterpret_cast<std::function<void()>*>(message.lParam);
  }
}

void TWorkThread::Run(std::function<void()> work, std::function<void()> done) {
  {
    std::lock_guard lock(FLock);
    FWorks.emplace_back(std::move(work), std::move(done));
  }
  FWake.notify_one();
}

void TWorkThread::RunDone(LPARAM lParam) {
  // The unique_ptr frees the end even when running it throws.
  std::unique_ptr<std::function<void()>> done(reinterpret_cast<std::function<void()>*>(lParam));
  if (done && *done) {
    (*done)();
  }
}

void TWorkThread::Loop() {
  for (;;) {
    std::pair<std::function<void()>, std::function<void()>> next;
    {
      std::unique_lock lock(FLock);
      // The predicate covers spurious wakeups and a stop requested before the wait began.
      FWake.wait(lock, [this] { return FStopping || !FWorks.empty(); });
      if (FStopping) {
        return;
      }
      next = std::move(FWorks.front());
      FWorks.pop_front();
    }
    next.first();
    auto done = std::make_unique<std::function<void()>>(std::move(next.second));
    // If posting fails, done still owns the end and frees it unrun.
    if (PostMessageW(FWindow, FMessage, 0, reinterpret_cast<LPARAM>(done.get()))) {
      done.release();  // the window's thread frees it
    }
  }
}
