#pragma once
// The SHA-256 of an image, worked out on a worker of its own while the window goes on: the
// file is streamed through QCryptographicHash in large blocks, never read whole. A new start
// or a cancel stops the one in hand at its next block; what it would have said is dropped.

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

class ImageHasher : public QObject {
    Q_OBJECT
public:
    explicit ImageHasher(QObject* parent = nullptr);
    ~ImageHasher() override;

    void start(const QString& path);
    void cancel();
    bool isRunning() const { return m_running; }

    // The bytes read at a time.
    static constexpr qint64 blockBytes = 4 << 20;

signals:
    void progressed(int percent);
    void finished(const QString& path, const QString& sha256);
    void failed(const QString& path, const QString& why);

private:
    QThreadPool m_worker;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    quint64 m_generation = 0;
    bool m_running = false;
};
