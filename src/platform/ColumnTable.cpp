#include "ColumnTable.h"

#include "FileOps.h"
#include "PlatformError.h"

#include <stdexcept>

ColumnTable::ColumnTable(QList<ColumnSpec> columnSpecs, FileOps* fileOps)
    : specs(std::move(columnSpecs)), ops(fileOps ? fileOps : &FileOps::real()) {
    columns.resize(specs.size());
}

int ColumnTable::columnCount() const { return static_cast<int>(specs.size()); }
const ColumnTable::ColumnSpec& ColumnTable::spec(int index) const { return specs.at(index); }
int ColumnTable::indexOf(QStringView) const { return -1; }
QStringList& ColumnTable::column(int index) { return columns[index]; }
const QStringList& ColumnTable::column(int index) const { return columns.at(index); }
QStringList& ColumnTable::column(QStringView) { throw std::logic_error("unknown column"); }
const QStringList& ColumnTable::column(QStringView) const { throw std::logic_error("unknown column"); }
int ColumnTable::recordCount() const { return 0; }
QString ColumnTable::load(const QString&) { return {}; }
void ColumnTable::save(const QString&) const {}
void ColumnTable::save(const QString&, const QList<int>&) const {}
void ColumnTable::clear() {}
