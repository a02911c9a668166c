// How the controller asks the outside programs, and the operation windows around a job.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"

QString AppDelegate::runQuery(const ToolCommand& command) { return ToolRunner::query(command); }

void AppDelegate::Show_Window_Performing_Operation()
{
    // A job that has already ended must not leave a busy window up.
    if (!isJobRunning())
        return;
    st.windowPerformingOperation.reset(new Window_Performing_Operation(st.window));
    connect(st.windowPerformingOperation.get(), &Window_Performing_Operation::cancelRequested, this,
            &AppDelegate::cancelRunningJob);
    st.windowPerformingOperation->open();
}

void AppDelegate::Close_Window_Performing_Operation()
{
    if (!st.windowPerformingOperation)
        return;
    st.windowPerformingOperation->hide();
    st.windowPerformingOperation.reset();
}

void AppDelegate::Show_Window_Operation_Complete()
{
    st.windowOperationCompleted.reset(new Window_Operation_Terminated(st.window));
    connect(st.windowOperationCompleted.get(), &Window_Operation_Terminated::closeRequested, this,
            &AppDelegate::Close_Window_Operation_Complete);
    connect(st.windowOperationCompleted.get(), &Window_Operation_Terminated::ejectRequested, this,
            &AppDelegate::OnEjectAfterJob);
    st.windowOperationCompleted->open();
}

void AppDelegate::Close_Window_Operation_Complete()
{
    if (!st.windowOperationCompleted)
        return;
    st.windowOperationCompleted->hide();
    st.windowOperationCompleted.reset();
    readDiscRoom();
}
