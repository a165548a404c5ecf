/*
 * Builds the flat row array that a gauge header hands to the host. Area opens an area, Handler and
 * Sub work on the open one, and the next Area or Rows closes it with an end row. The open area is
 * kept as an index, -1 for none, because appending rows can move the storage.
 */
#include "panels/PanelMouseAreas.h"

MouseAreaList& MouseAreaList::Area(int x, int y, int width, int height, const char* tooltip, int32_t helpId) {
    CloseArea();
    MouseRow area;
    area.kind = MOUSE_AREA;
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    area.help_id = helpId;
    areaRow_ = static_cast<int>(rows_.size());
    rows_.push_back(area);
    if (tooltip) {
        MouseRow text;
        text.kind = MOUSE_TOOLTIP;
        text.data = tooltip;
        rows_.push_back(text);
    }
    return *this;
}

MouseAreaList& MouseAreaList::Handler(int32_t cursor, uint32_t events, MouseCallback callback,
                                      uint32_t keyEvent) {
    if (areaRow_ < 0) return *this;
    MouseRow& area = rows_[areaRow_];
    area.cursor = cursor;
    area.event_flags = events;
    area.callback = callback;
    area.key_event = keyEvent;
    return *this;
}

MouseAreaList& MouseAreaList::Sub(int x, int y, int width, int height, int32_t cursor, uint32_t events,
                                  MouseCallback callback) {
    if (areaRow_ < 0) return *this;
    const MouseRow& area = rows_[areaRow_];
    MouseRow sub;
    // The sum is taken before push_back, which may invalidate `area`. A sub-area at 5, 4 in an
    // area at 100, 20 is stored at 105, 24.
    sub.kind = MOUSE_CHILD;
    // The host hit-tests every row in the gauge's design pixels.
    sub.x = area.x + x;
    sub.y = area.y + y;
    sub.width = width;
    sub.height = height;
    sub.cursor = cursor;
    sub.event_flags = events;
    sub.callback = callback;
    rows_.push_back(sub);
    return *this;
}

void MouseAreaList::CloseArea() {
    if (areaRow_ < 0) return;
    MouseRow end;
    end.kind = MOUSE_AREA_END;
    rows_.push_back(end);
    areaRow_ = -1;
}

MouseRow* MouseAreaList::Rows() {
    CloseArea();
    // A list that already ends in its end row is left alone, so a repeated call returns the same
    // rows. Add no areas after the first call: they would follow the end row and could move the
    // rows already handed out.
    if (rows_.empty() || rows_.back().kind != MOUSE_END) rows_.emplace_back();
    return rows_.data();
}
