/*
 * Turns the text of an input file into input steps. read walks it line by line, splitTokens cuts
 * each line into blank-separated or quoted tokens with 1-based columns, and readStep with its key,
 * mouse and coordinate helpers fills one SInputStep from them. Every failed check goes through
 * fault, which records the line held in CurrentLine with a column and message and returns false,
 * so reading stops at the first fault. After the last line, the steps are sorted stably by frame.
 */
#include "runner/CInputStepsReader.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

using namespace irr;

namespace
{

struct SKeyName
{
	const c8* Name;
	EKEY_CODE Key;
};

// Names findKey matches without regard to case; Return and Enter both give KEY_RETURN.
const SKeyName KEY_NAMES[] = {
	{ "Up", KEY_UP }, { "Down", KEY_DOWN }, { "Left", KEY_LEFT }, { "Right", KEY_RIGHT },
	{ "Space", KEY_SPACE }, { "Return", KEY_RETURN }, { "Enter", KEY_RETURN }, { "Escape", KEY_ESCAPE },
	{ "Tab", KEY_TAB }, { "Backspace", KEY_BACK }, { "Shift", KEY_SHIFT }, { "Control", KEY_CONTROL },
	{ "Alt", KEY_MENU }, { "Insert", KEY_INSERT }, { "Delete", KEY_DELETE }, { "Home", KEY_HOME },
	{ "End", KEY_END }, { "PageUp", KEY_PRIOR }, { "PageDown", KEY_NEXT }, { "Plus", KEY_PLUS },
	{ "Minus", KEY_MINUS }, { "Comma", KEY_COMMA }, { "Period", KEY_PERIOD },
};

// Upper bounds for frames and pixel positions; both fit within the nine digits readNumber accepts.
const u32 MAX_FRAME = 100000000;
const s32 MAX_COORDINATE = 100000;

//! The value a word stands for among words; false when it is none of them.
template <class T>
bool findWord(const core::stringc& word, std::initializer_list<std::pair<const c8*, T>> words, T& value)
{
	// Words are compared with case, so "Down" is no key action.
	for (const std::pair<const c8*, T>& known : words)
		if (word == known.first)
		{
			value = known.second;
			return true;
		}
	return false;
}

bool isBlank(c8 c)
{
	return c == ' ' || c == '\t' || c == '\r';
}

bool readNumber(const core::stringc& text, u32 limit, u32& value)
{
	// At most nine digits, so the largest, 999999999, still fits a u32 before it is compared with
	// limit; signs, blanks and an empty text are refused.
	if (text.empty() || text.size() > 9)
		return false;
	for (u32 i = 0; i < text.size(); ++i)
		if (text[i] < '0' || text[i] > '9')
			return false;
	value = u32(std::strtoul(text.c_str(), 0, 10));
	return value <= limit;
}

//! Decodes UTF-8; false for bytes that are not.
bool decodeUtf8(const core::stringc& text, core::stringw& decoded)
{
	decoded = L"";
	decoded.reserve(text.size() + 1);
	for (u32 i = 0; i < text.size();)
	{
		const u8 lead = u8(text[i]);
		// The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
		// 11110xxx is 4, and anything else, such as a continuation byte, is refused.
		const u32 length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		if (!length || i + length > text.size())
			return false;
		// 0x7F >> length keeps the lead's payload bits: for é, bytes C3 A9, length 2 gives 0xC3 &
		// 0x1F = 0x03, and the continuation's 0x29 makes (0x03 << 6) | 0x29 = 0xE9.
		u32 code = length == 1 ? lead : lead & (0x7F >> length);
		for (u32 k = 1; k < length; ++k)
		{
			const u8 next = u8(text[i + k]);
			if ((next >> 6) != 0x2)
				return false;
			code = (code << 6) | (next & 0x3F);
		}
		const u32 smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
		// Refuses overlong forms (C0 80 would give 0, below the two-byte least of 0x80), values
		// past U+10FFFF and surrogates.
		if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
			return false;
		decoded.append(wchar_t(code));
		i += length;
	}
	return true;
}

} // end anonymous namespace

bool CInputStepsReader::findKey(const core::stringc& name, EKEY_CODE& key)
{
	// A single letter or digit names its key with case ignored, so "a" and "A" both give
	// KEY_KEY_A.
	if (name.size() == 1)
	{
		const c8 c = name[0];
		if (c >= 'a' && c <= 'z')
			key = EKEY_CODE(KEY_KEY_A + (c - 'a'));
		else if (c >= 'A' && c <= 'Z')
			key = EKEY_CODE(KEY_KEY_A + (c - 'A'));
		else if (c >= '0' && c <= '9')
			key = EKEY_CODE(KEY_KEY_0 + (c - '0'));
		else
			return false;
		return true;
	}
	// F1 to F12: "F0" fails the check for 1 or more and "F13" the limit of 12; a name such as "Fa"
	// falls through to the named keys.
	if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3)
	{
		u32 number = 0;
		if (readNumber(name.subString(1, name.size() - 1), 12, number) && number >= 1)
		{
			key = EKEY_CODE(KEY_F1 + (number - 1));
			return true;
		}
	}
	for (const SKeyName& known : KEY_NAMES)
		if (name.equals_ignore_case(known.Name))
		{
			key = known.Key;
			return true;
		}
	return false;
}

bool CInputStepsReader::read(const std::string& text)
{
	Steps.clear();
	ErrorLine = ErrorColumn = 0;
	ErrorMessage = "";
	u32 lineNumber = 0;
	size_t begin = 0;
	while (begin <= text.size())
	{
		size_t end = text.find('\n', begin);
		if (end == std::string::npos)
			end = text.size();
		++lineNumber;
		if (!readLine(text.substr(begin, end - begin), lineNumber))
			return false;
		begin = end + 1;
	}
	// Stable, so steps of one frame keep the file's order, in which the replay posts them.
	std::stable_sort(Steps.begin(), Steps.end(), [](const SInputStep& a, const SInputStep& b) { return a.Frame < b.Frame; });
	return true;
}

bool CInputStepsReader::fault(u32 column, const core::stringc& message)
{
	// Always false, so a check can end its method with return fault(...).
	ErrorLine = CurrentLine;
	ErrorColumn = column;
	ErrorMessage = message;
	return false;
}

bool CInputStepsReader::readLine(const std::string& line, u32 lineNumber)
{
	CurrentLine = lineNumber;
	std::vector<SToken> tokens;
	if (!splitTokens(line, tokens))
		return false;
	if (tokens.empty())
		return true;
	SInputStep step;
	step.Line = lineNumber;
	// The column just after the last token, where missing words are reported: for "5 key" it is 3
	// + 3 = 6.
	const u32 end = tokens.back().Column + tokens.back().Text.size() + (tokens.back().Quoted ? 2 : 0);
	if (!readStep(tokens, end, step))
		return false;
	Steps.push_back(step);
	return true;
}

bool CInputStepsReader::splitTokens(const std::string& line, std::vector<SToken>& tokens)
{
	size_t i = 0;
	while (i < line.size())
	{
		if (isBlank(line[i]))
		{
			++i;
			continue;
		}
		// '#' starts a comment only where a token would start; inside an unquoted word it is part
		// of the word.
		if (line[i] == '#')
			break;
		SToken token;
		token.Column = u32(i + 1);
		token.Quoted = line[i] == '"';
		// The engine's strings grow by one character per appended character: texts are
		// collected here and handed over whole.
		std::string text;
		// A quoted token ends at its closing quote, so text right after it starts a new token; an
		// unquoted one runs to the next blank.
		if (token.Quoted)
		{
			++i;
			bool closed = false;
			while (i < line.size())
			{
				const c8 c = line[i];
				if (c == '"')
				{
					closed = true;
					++i;
					break;
				}
				if (c == '\\')
				{
					if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
						return fault(u32(i + 1), "only \\\" and \\\\ may follow a backslash");
					text += line[i + 1];
					i += 2;
					continue;
				}
				text += c;
				++i;
			}
			if (!closed)
				return fault(token.Column, "the quoted text is not closed");
		}
		else
		{
			const size_t begin = i;
			while (i < line.size() && !isBlank(line[i]))
				++i;
			text.assign(line, begin, i - begin);
		}
		token.Text = core::stringc(text.data(), u32(text.size()));
		tokens.push_back(token);
	}
	return true;
}

bool CInputStepsReader::readStep(const std::vector<SToken>& tokens, u32 end, SInputStep& step)
{
	// A quoted frame is refused even when its text is digits, and frame 0 is refused since frames
	// count from 1.
	if (tokens[0].Quoted || !readNumber(tokens[0].Text, MAX_FRAME, step.Frame) || step.Frame == 0)
		return fault(tokens[0].Column, "a line begins with the number of its frame, 1 or more");
	if (tokens.size() < 2)
		return fault(end, "a command follows the frame: key, mouse, type or expect");
	const SToken& command = tokens[1];
	// Command words count only unquoted, so "key" in quotes is an unknown command.
	if (command.Text == "key" && !command.Quoted)
		return readKeyStep(tokens, end, step);
	if (command.Text == "mouse" && !command.Quoted)
		return readMouseStep(tokens, end, step);
	if (command.Text == "type" && !command.Quoted)
	{
		if (tokens.size() < 3 || !tokens[2].Quoted)
			return fault(tokens.size() < 3 ? end : tokens[2].Column, "type takes its text in quotes");
		if (tokens.size() > 3)
			return fault(tokens[3].Column, "nothing follows the text");
		// Only the text of type is decoded as UTF-8.
		if (!decodeUtf8(tokens[2].Text, step.Text))
			return fault(tokens[2].Column, "the text is not UTF-8");
		step.Kind = SInputStep::EIK_TEXT;
		return true;
	}
	if (command.Text == "expect" && !command.Quoted)
	{
		if (tokens.size() < 3 || tokens[2].Text != "scene")
			return fault(tokens.size() < 3 ? end : tokens[2].Column, "expect takes: scene NAME");
		if (tokens.size() < 4)
			return fault(end, "the scene's name is missing");
		if (tokens.size() > 4)
			return fault(tokens[4].Column, "a name with spaces goes in quotes");
		step.Kind = SInputStep::EIK_EXPECT_SCENE;
		step.Text = core::stringw(tokens[3].Text.c_str());
		return true;
	}
	return fault(command.Column, core::stringc("unknown command \"") + command.Text + "\": key, mouse, type or expect");
}

bool CInputStepsReader::readKeyStep(const std::vector<SToken>& tokens, u32 end, SInputStep& step)
{
	if (tokens.size() < 3)
		return fault(end, "key takes: down, up or press, then the key");
	const SToken& action = tokens[2];
	if (!findWord<SInputStep::E_KIND>(action.Text,
			{ { "down", SInputStep::EIK_KEY_DOWN }, { "up", SInputStep::EIK_KEY_UP }, { "press", SInputStep::EIK_KEY_PRESS } },
			step.Kind))
		return fault(action.Column, core::stringc("\"") + action.Text + "\" is none of down, up, press");
	if (tokens.size() < 4)
		return fault(end, "the key's name is missing");
	if (!findKey(tokens[3].Text, step.Key))
		return fault(tokens[3].Column, core::stringc("unknown key \"") + tokens[3].Text + "\"");
	if (tokens.size() > 4)
		return fault(tokens[4].Column, "one key per line");
	return true;
}

bool CInputStepsReader::readMouseStep(const std::vector<SToken>& tokens, u32 end, SInputStep& step)
{
	if (tokens.size() < 3)
		return fault(end, "mouse takes: move, down, up or click");
	const SToken& action = tokens[2];
	if (!findWord<SInputStep::E_KIND>(action.Text,
			{ { "move", SInputStep::EIK_MOVE }, { "down", SInputStep::EIK_BUTTON_DOWN }, { "up", SInputStep::EIK_BUTTON_UP },
				{ "click", SInputStep::EIK_CLICK } },
			step.Kind))
		return fault(action.Column, core::stringc("\"") + action.Text + "\" is none of move, down, up, click");
	// The index where the position would start: 3 after move, 4 after a button.
	size_t next = 3;
	if (step.Kind != SInputStep::EIK_MOVE)
	{
		if (tokens.size() < 4)
			return fault(end, "the button is missing: left, right or middle");
		const SToken& button = tokens[3];
		if (!findWord<SInputStep::E_BUTTON>(button.Text,
				{ { "left", SInputStep::EB_LEFT }, { "right", SInputStep::EB_RIGHT }, { "middle", SInputStep::EB_MIDDLE } },
				step.Button))
			return fault(button.Column, core::stringc("unknown button \"") + button.Text + "\": left, right or middle");
		next = 4;
	}
	// A button step may leave out its position and then acts where the pointer already is; move
	// always needs one, so "1 mouse move" reaches the two-number fault with next at 3.
	if (tokens.size() == next && step.Kind != SInputStep::EIK_MOVE)
		return true;
	if (tokens.size() < next + 2)
		return fault(end, "a position is two numbers: X Y");
	// readCoordinate has already recorded its fault.
	if (!readCoordinate(tokens[next], step.X) || !readCoordinate(tokens[next + 1], step.Y))
		return false;
	if (tokens.size() > next + 2)
		return fault(tokens[next + 2].Column, "nothing follows the position");
	// Tells the replay to move the pointer before posting this step.
	step.HasPosition = true;
	return true;
}

bool CInputStepsReader::readCoordinate(const SToken& token, s32& value)
{
	u32 number = 0;
	if (token.Quoted || !readNumber(token.Text, u32(MAX_COORDINATE), number))
		return fault(token.Column, core::stringc("\"") + token.Text + "\" is no pixel position (0 to 100000)");
	value = s32(number);
	return true;
}
