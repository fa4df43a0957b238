/*
 * Keeps an application's stored variables in a map from name to text. open reads and decodes the
 * file, load and store move values between the map and variables, and close writes the file again
 * only when store changed something. makeStorePath derives the file from the platform data folder,
 * the vendor folder and the application title.
 */
#include "actions/CHXPersistentVariableStore.h"

#include "actions/base64.h"
#include "platform/applicationSupportFolder.h"
#include "platform/replacedFile.h"
#include "platform/wholeFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

using namespace irr;

namespace
{

//! The folder below the user's data folder that holds every application's store.
const char VENDOR_FOLDER[] = "Helixpane";

//! The longest file name the usual file systems accept.
const size_t MAX_FILE_NAME_LENGTH = 255;

//! Temporary files start so: "~" is in no store file's name, so writing never touches another
//! application's store.
const char TEMPORARY_FILE_TEMPLATE[] = ".~writing-XXXXXX";

//! Starts a line that continues the value of the line above after a line feed.
const char CONTINUATION = '=';

bool isKeyCharacter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

bool isStorableName(const std::string& name)
{
	return !name.empty() && name.find_first_of("=\n") == std::string::npos;
}

} // end anonymous namespace

CHXPersistentVariableStore::CHXPersistentVariableStore(const std::string& filePath, ILogger* logger)
	: FilePath(filePath), Logger(logger), Changed(false)
{
}

std::string CHXPersistentVariableStore::makeApplicationKey(const core::stringc& applicationTitle)
{
	// Example: "My Game 2!" becomes "My_Game_2_".
	if (applicationTitle.size() == 0)
		return "HelixpaneApp";
	std::string key(applicationTitle.c_str(), applicationTitle.size());
	for (size_t i = 0; i < key.size(); ++i)
		if (!isKeyCharacter(key[i]))
			key[i] = '_';
	return key;
}

std::string CHXPersistentVariableStore::makeStoreFileName(const std::string& applicationKey)
{
	const std::string plain = "." + applicationKey;
	// Example: key "Tetris" gives ".Tetris". Key "." would give "..", so it is hashed, as is any
	// key over 254 characters: "-" and 16 hex digits are 17 characters, so 237 key characters are
	// kept and the name is exactly 255 long.
	if (applicationKey != "." && plain.size() <= MAX_FILE_NAME_LENGTH)
		return plain;
	char hash[24];
	snprintf(hash, sizeof(hash), "-%016llx", static_cast<unsigned long long>(hx::platform::hashFnv1a64(applicationKey.data(), applicationKey.size())));
	const size_t keptLength = MAX_FILE_NAME_LENGTH - 1 - strlen(hash);
	return "." + applicationKey.substr(0, keptLength) + hash;
}

std::string CHXPersistentVariableStore::makeStorePath(const core::stringc& applicationTitle)
{
	const core::stringc dataFolder = hx::platform::getApplicationSupportFolder();
	if (dataFolder.size() == 0)
		return std::string();
	const std::string vendorFolder = std::string(dataFolder.c_str()) + "/" + VENDOR_FOLDER;
	// mkdir results are ignored, so a folder that already exists is not an error.
	mkdir(dataFolder.c_str(), 0700);
	mkdir(vendorFolder.c_str(), 0700);
	return vendorFolder + "/" + makeStoreFileName(makeApplicationKey(applicationTitle));
}

std::string CHXPersistentVariableStore::encode(const std::map<std::string, std::string>& entries)
{
	std::string text;
	for (std::map<std::string, std::string>::const_iterator it = entries.begin(); it != entries.end(); ++it)
	{
		if (!isStorableName(it->first))
			continue;
		text += it->first + "=";
		// Each line feed in a value is followed by "=", so the value "a\nb" of n is written as the
		// lines "n=a" and "=b".
		for (size_t i = 0; i < it->second.size(); ++i)
		{
			text += it->second[i];
			if (it->second[i] == '\n')
				text += CONTINUATION;
		}
		text += '\n';
	}
	return encodeBase64(text);
}

std::map<std::string, std::string> CHXPersistentVariableStore::decode(const std::string& stored, bool* damaged)
{
	size_t consumed = 0;
	const std::string text = decodeBase64(stored, &consumed);
	if (damaged)
	{
		// What may follow the Base64 characters in a sound file: padding and a final line break.
		size_t end = consumed;
		// Anything else after the decoded part sets damaged; what was decoded is still returned.
		while (end < stored.size() && (stored[end] == '=' || stored[end] == '\n' || stored[end] == '\r'))
			++end;
		*damaged = end != stored.size();
	}
	std::map<std::string, std::string> entries;
	// The value that a continuation line extends; none after a line that is not an entry.
	std::string* continued = 0;
	size_t start = 0;
	while (start < text.size())
	{
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		const std::string line = text.substr(start, end - start);
		const size_t equals = line.find('=');
		// The name ends at the first "=", so a value may hold "="; a repeated name keeps the last
		// line's value and its continuations.
		if (equals == 0)
		{
			if (continued)
				*continued += "\n" + line.substr(1);
		}
		else if (equals != std::string::npos)
		{
			// A pointer into a std::map stays valid while later entries are inserted.
			continued = &entries[line.substr(0, equals)];
			*continued = line.substr(equals + 1);
		}
		else
			continued = 0;
		start = end + 1;
	}
	return entries;
}

void CHXPersistentVariableStore::open()
{
	Entries.clear();
	Changed = false;
	std::string stored;
	// With no path or an unreadable file the store stays empty and unchanged.
	if (FilePath.empty() || !hx::platform::readWholeFile(FilePath.c_str(), stored))
		return;
	bool damaged = false;
	Entries = decode(stored, &damaged);
	if (damaged && Logger)
		Logger->log("The stored variables are damaged; only the readable part was loaded:", FilePath.c_str(), ELL_WARNING);
}

void CHXPersistentVariableStore::load(IHXVariable* variable) const
{
	if (!variable)
		return;
	const std::map<std::string, std::string>::const_iterator found = Entries.find(variable->getName());
	if (found == Entries.end())
		return;
	// The stored entry itself stays whole; only the copy given to the variable is cut.
	const std::string value = found->second.substr(0, MAX_LOADED_VALUE_LENGTH);
	variable->setValueAsString(value.c_str());
}

void CHXPersistentVariableStore::store(IHXVariable* variable)
{
	if (!variable)
		return;
	const std::string name = variable->getName();
	if (!isStorableName(name))
	{
		if (Logger)
			Logger->log("A variable whose name is empty or holds \"=\" or a line feed cannot be stored:", name.c_str(),
				ELL_WARNING);
		return;
	}
	// Only the map changes here; nothing reaches the file until close.
	Entries[name] = variable->getValueAsString();
	Changed = true;
}

bool CHXPersistentVariableStore::close()
{
	// Returns true when nothing changed; with pending changes but no path it returns false and
	// keeps Changed set.
	if (!Changed || FilePath.empty())
		return !Changed;
	// Cleared before writing, so after a failed write a later close does nothing unless store is
	// called again.
	Changed = false;
	const std::string text = encode(Entries);
	if (hx::platform::replaceWholeFile(FilePath, text.data(), text.size(), TEMPORARY_FILE_TEMPLATE))
		return true;
	if (Logger)
		Logger->log("The variables could not be stored in", FilePath.c_str(), ELL_WARNING);
	return false;
}
