// What pdftotext reads from a PDF file the tests printed.
#pragma once

#include "platform/collections/containers.h"
#include "platform/files/process.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The text pdftotext reads from a PDF file (pages end with a form feed), with the layout
// of its lines kept (-layout) when asked; empty when it cannot be read.
inline std::string PdfText(const std::string& pdf, bool keepLayout = false)
{
    const std::string out = pdf + ".txt";
    CStringArray args;
    args.Add("pdftotext");
    if (keepLayout)
        args.Add("-layout");
    args.Add(pdf.c_str());
    args.Add(out.c_str());
    int code = -1;
    if (VlRunProgram("pdftotext", args, nullptr, 20000, &code, nullptr) != VlProgramOutcome::Finished || code != 0)
        return "";
    std::ifstream in(out, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text of each page of the PDF, as pdftotext ends every page with a form feed; one
// "pdftotext failed" page when it cannot be read.
inline std::vector<std::string> PdfPages(const std::string& pdf)
{
    const std::string text = PdfText(pdf);
    if (text.empty())
        return {"pdftotext failed"};
    std::vector<std::string> pages;
    std::string page;
    for (char c : text) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    return pages;
}
