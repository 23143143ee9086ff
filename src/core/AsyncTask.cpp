/*
 * Start adds the helper component to an engine, Run launches the thread, and Update delivers the
 * outcome. A worker that throws and a thread that cannot start both end in the same way as a
 * success, with the done flag set, so the callback still runs but receives an empty value.
 */
#include "core/AsyncTask.h"

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Engine.h"

namespace WordSearch {

AsyncTask* AsyncTask::Start(engine::Engine& engine, std::any inData, Task task,
                            FinishedCallback onFinishedCallback) {
    AsyncTask* helper = engine.AddComponent<AsyncTask>("AsyncTask");
    helper->Run(std::move(inData), std::move(task), std::move(onFinishedCallback));
    return helper;
}

AsyncTask* AsyncTask::Start(std::any inData, Task task, FinishedCallback onFinishedCallback) {
    return Start(engine::Engine::Get(), std::move(inData), std::move(task),
                 std::move(onFinishedCallback));
}

void AsyncTask::Run(std::any data, Task task, FinishedCallback finished) {
    onFinishedCallback = std::move(finished);
    taskInfo = std::make_shared<TaskInfo>();
    try {
        // The thread captures its own reference to the TaskInfo and not the helper, which may be
        // destroyed first.
        std::thread([info = taskInfo, task = std::move(task), data = std::move(data)]() mutable {
            // Nothing may escape a detached thread: a failing task delivers an empty result.
            try {
                info->OutData = task(std::move(data));
            } catch (...) {
                info->OutData.reset();
            }
            info->SetIsDone(true);
        }).detach();
    } catch (const std::system_error& error) {
        GetEngine().Log().Error(std::string("[AsyncTask] No worker thread could be started: ") +
                                error.what());
        // Marked done with OutData still empty, so a later Update reports the failure through the
        // callback.
        taskInfo->SetIsDone(true);
    }
}

void AsyncTask::Update() {
    if (!taskInfo || !taskInfo->IsDone()) return;
    // Taken out first so that the callback runs once even if it starts another task.
    std::shared_ptr<TaskInfo> info = std::move(taskInfo);
    FinishedCallback callback = std::move(onFinishedCallback);
    // Requested before the callback runs; what the callback needs is already in locals.
    Destroy();
    if (callback) callback(std::move(info->OutData));
}

}  // namespace WordSearch
