#pragma once
// A job that writes a disc: it prepares what the utility takes (converted files, or nothing),
// then for each copy writes the disc, reads it back and compares when verify is on, and asks
// for the next blank between copies.

#include "core/jobs/BurnChoices.h"
#include "core/jobs/DiscJob.h"
#include "core/tools/CommandLines.h"

#include <QTemporaryDir>

#include <optional>

class BurnJob : public DiscJob {
    Q_OBJECT
public:
    BurnJob(QString what, JobDrive drive, BurnChoices choices, QObject* parent = nullptr);

    const BurnChoices& choices() const { return m_choices; }

protected:
    void buildSteps() override;
    // Appends the steps that convert, or whatever the write needs first.
    virtual void addPreparation() {}
    // The write of one copy; checksums is where the utility leaves what a verify compares with
    // (empty when verify is off).
    virtual ToolCommand writeCommand(const QString& checksums) const = 0;
    // The read-back of a written copy.
    virtual ToolCommand verifyCommand(const QString& checksums) const = 0;
    // Whether the write leaves a checksums file for the verify (data sessions and images do;
    // an Audio CD is compared with the files it was written from).
    virtual bool verifiesWithChecksums() const { return true; }
    virtual bool copiesAnAudioCD() const { return false; }
    // The copy's first blank must be asked for too (a disc copy reads the original first).
    virtual bool asksForFirstBlank() const { return false; }
    virtual QString failureMessage() const { return tr("The disc was not written."); }

private:
    void addCopy(int copy);
    BlankRequest blankRequest(int copy) const;
    // The user said Cancel at the question for a blank.
    void stopAtTheQuestion();
    void finishAll();
    QString checksumsPath() const;

    BurnChoices m_choices;
    QTemporaryDir m_scratch;
    int m_copy = 1;
    int m_copiesWritten = 0;
};

// The write options of a session from the choices: speed, test write, and for data discs the
// disc's name and whether it stays open.
WriteOptions writeOptionsOf(const BurnChoices& choices, const QString& checksums);
