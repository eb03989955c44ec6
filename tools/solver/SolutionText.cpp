/*
 * Draws a board and the pieces on it as lines of text. It first gathers the letters lying on each
 * cell, then measures the board's extent, and last writes two characters per cell into a grid of
 * spaces.
 */
#include "tools/solver/SolutionText.h"

#include <algorithm>
#include <climits>

std::string SolutionText::Draw(const CoverProblem& problem, const std::vector<CoverSolver::Placed>& solution) {
    std::vector<std::string> under(problem.cells.size());
    // Pieces 0 to 25 take A to Z and later ones a to z, starting over at piece 52. A cell under
    // two pieces collects both letters in solution order.
    for (const CoverSolver::Placed& p : solution)
        for (int c : p.cells) under[c] += static_cast<char>(p.piece < 26 ? 'A' + p.piece : 'a' + (p.piece - 26) % 26);
    int minQ = INT_MAX, maxQ = INT_MIN, minH = INT_MAX, maxH = INT_MIN;
    for (const CoverProblem::Cell& c : problem.cells) {
        minQ = std::min(minQ, c.at.q), maxQ = std::max(maxQ, c.at.q);
        minH = std::min(minH, c.at.h), maxH = std::max(maxH, c.at.h);
    }
    // A column takes two characters and a gap, without a gap after the last: columns 0 to 4 need 3
    // * 4 + 2 = 14.
    const int width = 3 * (maxQ - minQ) + 2;
    std::vector<std::string> lines(static_cast<size_t>(maxH - minH + 1), std::string(static_cast<size_t>(width), ' '));
    for (size_t i = 0; i < problem.cells.size(); ++i) {
        const CoverProblem::Cell& c = problem.cells[i];
        std::string text;
        switch (c.type) {
        case HexagonType::eFixed:
            text = "##";
            break;
        case HexagonType::eBlackHole:
            text = "@" + (under[i].empty() ? std::string("@") : under[i].substr(0, 1));
            break;
        default:
            text = under[i].empty() ? ".." : under[i].size() == 1 ? under[i] + under[i] : under[i].substr(0, 2);
        }
        lines[static_cast<size_t>(maxH - c.at.h)].replace(3 * static_cast<size_t>(c.at.q - minQ), 2, text);
    }
    std::string out;
    for (std::string& line : lines) {
        // On a blank line the search gives npos, and adding 1 wraps it to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
