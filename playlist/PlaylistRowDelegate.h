#pragma once
// Paints the playlist rows: the row being played (marker 5) carries a small
// play mark and stands out in yellow.

#include <QStyledItemDelegate>

namespace vornacle {

class PlaylistRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace vornacle
