// The tree view's Qt widget: draws the branch area in the classic or the
// themed look and the bevels inside its frame.
#pragma once

#include <QTreeWidget>

namespace zyr {

class TCustomTreeView;

class TTreeViewWidget : public QTreeWidget {
public:
  explicit TTreeViewWidget(TCustomTreeView *AView) : FView(AView) {}
  // Space for the bevels and the border width on every side.
  void setMargins(int Pixels);

protected:
  bool event(QEvent *e) override;
  // The tree resets the viewport's margins for its header: ours again.
  void updateGeometries() override;
  void drawBranches(QPainter *Painter, const QRect &Rect, const QModelIndex &Index) const override;

private:
  void drawClassicBranches(QPainter *Painter, const QRect &Rect, const QModelIndex &Index) const;
  void drawBevels();
  TCustomTreeView *FView;
  int FMargins = 0;
  bool FSettingMargins = false;
};

} // namespace zyr
