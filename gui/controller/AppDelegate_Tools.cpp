// How the controller asks the outside programs, and the operation windows around a job.

#include "gui/controller/AppDelegate.h"
#include "gui/dialogs/OperationWindows.h"

QString AppDelegate::runQuery(const ToolCommand& command) { return ToolRunner::query(command); }

void AppDelegate::Show_Window_Performing_Operation()
{
    // A job that has already ended must not leave a busy window up.
    if (!isJobRunning())
        return;
    st.windowPerformingOperation.reset(new BusyDialog(st.window));
    connect(st.windowPerformingOperation.get(), &BusyDialog::cancelRequested, this,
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
    st.windowOperationCompleted.reset(new JobEndDialog(st.window));
    connect(st.windowOperationCompleted.get(), &JobEndDialog::closeRequested, this,
            &AppDelegate::Close_Window_Operation_Complete);
    connect(st.windowOperationCompleted.get(), &JobEndDialog::ejectRequested, this,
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
