#pragma once
// The image tab's account of the chosen image: its name and size, its SHA-256 (a bar while it
// is being worked out), a field for the sum a download gives, and whether the two agree.

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;

class ImagePanel : public QWidget {
    Q_OBJECT
public:
    enum class Tone { Plain, Match, Mismatch };

    explicit ImagePanel(QWidget* parent = nullptr);

    QLineEdit* expectedSumField() const { return m_expected; }
    QProgressBar* sumProgress() const { return m_progress; }
    QLabel* sumLabel() const { return m_sum; }
    QLabel* verdictLabel() const { return m_verdict; }

    // No image chosen: the panel keeps its place but says so.
    void showNoImage();
    void showImage(const QString& name, const QString& details);
    // The bar while the sum is worked out; the sum's text once it is known (or why not).
    void showSumProgress(int percent);
    void showSumText(const QString& text);
    // Sets the field without saying it was edited.
    void setExpectedSum(const QString& text);
    void showVerdict(const QString& text, Tone tone);

signals:
    void expectedSumEdited(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void paintVerdict();

    QLabel* m_name;
    QLabel* m_details;
    QLabel* m_sum;
    QProgressBar* m_progress;
    QLineEdit* m_expected;
    QLabel* m_verdictIcon;
    QLabel* m_verdict;
    Tone m_tone = Tone::Plain;
};
