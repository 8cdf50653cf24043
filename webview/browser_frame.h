#pragma once
// CBrowserFrame: the framed window of an organisation's own page (the approval page,
// the meeting-room booking). It draws its own title bar (background, logo, minimise,
// maximise or restore, close), is moved by its title bar and sized by an 8-pixel band
// along its edges through the window system (none while maximised or with the site's
// frame switch), hands the page to its owner after every load and turns files dropped
// onto the page into the owner's drop call. Open frames are kept in a process-wide
// list, so that an opener raises an open frame instead of making a second one.
#include <QAbstractButton>
#include <QPixmap>

#include "webview/web_window.h"

// A title-bar button over a four-frame strip (normal, hover, disabled, pressed).
class CFrameButton : public QAbstractButton {
 public:
  CFrameButton(const QString& strip, int id, QWidget* parent);
  int Id() const { return id_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  QPixmap strip_;
  int id_;
};

class CBrowserFrame : public CWebWindow {
  Q_OBJECT

 public:
  static constexpr int kBorder = 8;
  static constexpr int kButtonTop = 7;
  static constexpr int kCloseRightGap = 11;
  enum Command { kMinimize = 1001, kMaximize = 1002, kRestore = 1003, kClose = 1004 };

  explicit CBrowserFrame(const BrowserFrameRequest& request);
  ~CBrowserFrame() override;

  // Centred on the work area (offsets halved toward minus infinity) at that size,
  // then the page is loaded.
  void CreateSized(int width, int height);
  void CreateDefault() { CreateSized(1500, 800); }

  void RunCommand(int command);
  CFrameButton* Button(int command) const;
  int BorderWidth() const { return borderWidth_; }
  int TitleHeight() const { return title_.isNull() ? 0 : title_.height(); }
  // The window-system edges a point of the window lies on (none while maximised).
  Qt::Edges EdgesAt(const QPoint& point) const;
  bool InTitleBar(const QPoint& point) const;
  // What a drop of these paths hands the owner (for the drop events and the tests).
  void DropFiles(const QStringList& paths);

  static std::vector<CBrowserFrame*> OpenFrames();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceChildren();
  void ShowMaximizedState(bool maximized);
  void HidePageScrollBars();

  BrowserFrameRequest request_;
  int borderWidth_ = kBorder;
  QPixmap title_;
  QPixmap logo_;
  CFrameButton* minimize_ = nullptr;
  CFrameButton* maximize_ = nullptr;
  CFrameButton* restore_ = nullptr;
  CFrameButton* close_ = nullptr;
};

// The request's page in a new frame when none is open, else the first open frame
// restored; either way brought to the front.
void OpenBrowserFrame(const BrowserFrameRequest& request);
