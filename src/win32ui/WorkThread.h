// The preview's thread of the Windows window: runs works one at a time in the order given and
// hands each one's end back to the window's thread as a posted message.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

class TWorkThread {
 public:
  // window receives message with the end to run (a std::function<void()>* in lParam) and must
  // pass it to RunDone.
  TWorkThread(HWND window, UINT message);
  // Waits for the running work; the works still waiting and the ends not yet run are dropped.
  ~TWorkThread();
  TWorkThread(const TWorkThread&) = delete;
  TWorkThread& operator=(const TWorkThread&) = delete;

  void Run(std::function<void()> work, std::function<void()> done);

  // The end a posted message carries: runs it once and frees it.
  static void RunDone(LPARAM lParam);

 private:
  void Loop();

  HWND FWindow;
  UINT FMessage;
  std::mutex FLock;
  std::condition_variable FWake;
  std::deque<std::pair<std::function<void()>, std::function<void()>>> FWorks;
  bool FStopping = false;
  std::thread FThread;
};
