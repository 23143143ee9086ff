#pragma once

#include <any>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace WordSearch {

// Runs one piece of work on its own worker thread and hands the result back on the main thread:
// the helper polls the worker's done flag once per frame, runs the callback on the first frame
// after the worker finished, exactly once, and then destroys itself. The worker is detached and
// shares nothing with the main thread but its TaskInfo, so it may outlive the helper and even
// the engine; a result that nobody polls any more is simply dropped with the TaskInfo.
class AsyncTask : public engine::Component {
  public:
    // The work: takes the input and returns the output (run on the worker thread).
    using Task = std::function<std::any(std::any)>;
    using FinishedCallback = std::function<void(std::any)>;

    // What the worker and the main thread share.
    class TaskInfo {
      public:
        bool IsDone() const {
            std::lock_guard<std::mutex> lock(isDoneLock);
            return isDone;
        }
        void SetIsDone(bool value) {
            std::lock_guard<std::mutex> lock(isDoneLock);
            isDone = value;
        }

        // Written by the worker before it sets IsDone; read on the main thread only after IsDone
        // was seen true (the lock orders the two).
        std::any OutData;

      private:
        mutable std::mutex isDoneLock;
        bool isDone = false;
    };

    // Creates a helper named "AsyncTask" on `engine` and runs `task(inData)` on a new worker.
    static AsyncTask* Start(engine::Engine& engine, std::any inData, Task task,
                            FinishedCallback onFinishedCallback);
    // The same on the current engine.
    static AsyncTask* Start(std::any inData, Task task, FinishedCallback onFinishedCallback);

    // Stores the callback, makes a new TaskInfo and starts the worker.
    void Run(std::any data, Task task, FinishedCallback onFinishedCallback);

    std::shared_ptr<TaskInfo> taskInfo;
    FinishedCallback onFinishedCallback;

  protected:
    void Update() override;
};

}  // namespace WordSearch
