/*
 * Streams a file through SHA-256 on a one-thread pool and hands progress, result or failure back
 * as queued calls to the object's own thread. Starting cancels the previous run first, then takes
 * a fresh stop flag, shared with the worker, and the current generation number. The flag ends the
 * reading; the number discards answers already queued.
 */
#include "core/jobs/ImageHasher.h"

#include <QCryptographicHash>
#include <QFile>

#include <functional>

ImageHasher::ImageHasher(QObject* parent) : QObject(parent) { m_worker.setMaxThreadCount(1); }

ImageHasher::~ImageHasher()
{
    cancel();
    // The worker's lambda holds this, so the object must outlive it; the flag set by cancel keeps
    // the wait to about one block.
    m_worker.waitForDone();
}

void ImageHasher::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true);
    m_cancelled.reset();
    ++m_generation;
    m_running = false;
}

void ImageHasher::start(const QString& path)
{
    cancel();
    const auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    m_running = true;
    const quint64 generation = m_generation;
    // Each answer comes back to this object's thread and counts only while its run is the latest.
    const auto post = [this, generation](std::function<void()> answer) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, answer = std::move(answer)] {
                if (generation == m_generation)
                    answer();
            },
            Qt::QueuedConnection);
    };
    m_worker.start([this, path, cancelled, post] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            post([this, path, why = file.errorString()] {
                m_running = false;
                emit failed(path, why);
            });
            return;
        }
        const qint64 size = file.size();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray block(int(blockBytes), Qt::Uninitialized);
        qint64 done = 0;
        int shown = -1;
        while (!cancelled->load()) {
            const qint64 n = file.read(block.data(), blockBytes);
            if (n < 0) {
                post([this, path, why = file.errorString()] {
                    m_running = false;
                    emit failed(path, why);
                });
                return;
            }
            if (n == 0)
                break;
            hash.addData(QByteArrayView(block.constData(), n));
            done += n;
            // For a 10 MiB file the blocks of 4, 4 and 2 MiB give 40, 80 and 100. An empty file
            // leaves the loop before this, so it finishes without a progress report.
            const int percent = size > 0 ? int(qMin<qint64>(100, done * 100 / size)) : 100;
            if (percent != shown) {
                shown = percent;
                post([this, percent] { emit progressed(percent); });
            }
        }
        if (cancelled->load())
            return;
        post([this, path, sum = QString::fromLatin1(hash.result().toHex())] {
            // Cleared before the signal, so that a slot which calls start again keeps its new
            // running state.
            m_running = false;
            emit finished(path, sum);
        });
    });
}
