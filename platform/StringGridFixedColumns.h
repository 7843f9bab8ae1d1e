#pragma once
// The string grid's fixed columns, drawn over the left edge of its cells so that horizontal scrolling
// moves only the normal columns, as the framework's grid does.

#include <QTableView>

class TStringGrid;

class TStringGridFixedColumns final : public QTableView {
public:
    explicit TStringGridFixedColumns(TStringGrid* Grid);

    // Takes over the grid's fixed column count, column widths, row heights and vertical position.
    void Follow();

protected:
    void updateGeometries() override;

private:
    TStringGrid* FGrid;
};
