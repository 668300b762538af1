/*
 * Paints playlist rows through the standard item delegate. The row whose state role equals
 * PlaylistEntry::kPlayingState is painted differently: its text moves right, turns yellow even
 * when selected, and a filled triangle is drawn in the margin it leaves.
 */
#include "playlist/PlaylistRowDelegate.h"

#include <QPainter>
#include <QPainterPath>

#include "playlist/PlaylistEntry.h"
#include "playlist/PlaylistModel.h"

namespace vornacle {

void PlaylistRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool playing = index.data(vornacle::PlaylistModel::kStateIndexRole).toInt() ==
                         vornacle::PlaylistEntry::kPlayingState;
    if (!playing) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem shifted(option);
    constexpr int kMarkWidth = 12;
    // The 12 freed pixels hold the triangle, which runs from 3 to 10 pixels inside the unshifted
    // rect. HighlightedText gets the same colour so a selected playing row keeps it.
    shifted.rect.adjust(kMarkWidth, 0, 0, 0);
    shifted.palette.setColor(QPalette::Text, QColor(255, 220, 64));
    shifted.palette.setColor(QPalette::HighlightedText, QColor(255, 220, 64));
    QStyledItemDelegate::paint(painter, shifted, index);

    // A small play triangle in the margin.
    const QRect r = option.rect;
    const qreal cy = r.center().y() + 0.5, left = r.left() + 3;
    QPainterPath mark;
    mark.moveTo(left, cy - 4);
    mark.lineTo(left + 7, cy);
    mark.lineTo(left, cy + 4);
    mark.closeSubpath();
    // save and restore keep the antialiasing hint from carrying over to the rows painted after
    // this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(mark, QColor(255, 220, 64));
    painter->restore();
}

}  // namespace vornacle
