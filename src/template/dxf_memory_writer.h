// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// dxflib's ASCII writer with every line kept in memory. dxflib writes to a
// file of its own through a stream whose failures it never reports, so a
// full disk or a file size limit left a DXF cut short and nobody knew. Here
// no byte goes to a file: the finished text is handed on whole and written
// once, where every write is checked.
//
// The lines are formatted as dxflib's own file writer formats them for an
// R12 file (the tests compare the two byte for byte): a group code right
// aligned in three characters, reals with up to 16 decimals and at least
// one, whatever the locale.

#include <dl_codes.h>
#include <dl_writer_ascii.h>

#include <QByteArray>

#include <string>

class DL_Dxf;

namespace flarenwood::templ {

// The header (millimetres, metric) and the tables every DXF of this
// program begins with: the layers 0, CUT, MARK, TEXT and KERF, one text
// style. The entities section comes next.
void WriteDxfPreamble(DL_Dxf& dxf, DL_WriterA& dw);

// Readies dxf to write an R12 file: false, with the reason in error, where
// this dxflib cannot.
bool StartR12(DL_Dxf& dxf, std::string& error);

class MemoryDxfWriter final : public DL_WriterA {
public:
    // The base class gets no file name, so it opens nothing; every line
    // comes through the overrides below.
    MemoryDxfWriter() : DL_WriterA("", DL_Codes::AC1009) {}

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    QByteArray bytes() const { return QByteArray(m_text.data(), static_cast<qsizetype>(m_text.size())); }

private:
    void line(int gc, const char* value, std::size_t size) const;

    mutable std::string m_text;
};

} // namespace flarenwood::templ
