// nrbf_cases.cs - writes dictionaries with Mono's BinaryFormatter for the interop check.
//
// Build:  mcs -out:nrbf_cases.exe nrbf_cases.cs ../fixtures/nrbf/json_text.cs
// Run:    mono nrbf_cases.exe write OUTDIR
//         mono nrbf_cases.exe read FILE.b64.txt...
//
// "read" deserializes each file with BinaryFormatter and writes FILE.mono.json beside it in the
// layout below, all in one process (one runtime start for many files); it fails on the first
// file it cannot read. For every case NAME "write" writes NAME.b64.txt (Base64 of the whole MemoryStream buffer, as the
// game stores a dictionary) and NAME.json ({"type", "entries"} in enumeration order).
// Cases named "insert_*" were built by adds alone, so the same entries added in the same order
// must give the very same string; cases named "mutated_*" also saw removes, replaces and
// clears, so only their entries can be compared. Keys are random but fixed by the seed.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Cases
{
    static string outDir;

    static string Describe<V>(Dictionary<string, V> d, string type)
    {
        var sb = new StringBuilder("{\"type\": \"" + type + "\", \"entries\": [");
        bool first = true;
        foreach (var kv in d)
        {
            if (!first) sb.Append(", ");
            first = false;
            string value = kv.Value is bool ? ((bool)(object)kv.Value ? "true" : "false")
                                            : Convert.ToString(kv.Value, CultureInfo.InvariantCulture);
            sb.Append("[").Append(JsonText.Quote(kv.Key)).Append(", ").Append(value).Append("]");
        }
        return sb.Append("]}\n").ToString();
    }

    static void Emit<V>(string name, Dictionary<string, V> d, string type)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, d);
        var utf8 = new UTF8Encoding(false);
        File.WriteAllText(Path.Combine(outDir, name + ".b64.txt"), Convert.ToBase64String(ms.GetBuffer()), utf8);
        File.WriteAllText(Path.Combine(outDir, name + ".json"), Describe(d, type), utf8);
    }

    static int Read(string[] files)
    {
        foreach (string file in files)
        {
            byte[] data = Convert.FromBase64String(File.ReadAllText(file, Encoding.ASCII).Trim());
            object root = new BinaryFormatter().Deserialize(new MemoryStream(data, false));
            string text;
            if (root is Dictionary<string, bool>) text = Describe((Dictionary<string, bool>)root, "bool");
            else if (root is Dictionary<string, int>) text = Describe((Dictionary<string, int>)root, "int");
            else
            {
                Console.Error.WriteLine(file + ": the root is not a string-keyed dictionary of bool or int");
                return 1;
            }
            string name = file.EndsWith(".b64.txt") ? file.Substring(0, file.Length - 8) : file;
            File.WriteAllText(name + ".mono.json", text, new UTF8Encoding(false));
        }
        return 0;
    }

    // A random key of ASCII, kana, kanji and now and then a character outside the BMP.
    static string RandomKey(Random rnd, int maxLength)
    {
        int length = rnd.Next(0, maxLength + 1);
        var sb = new StringBuilder();
        for (int i = 0; i < length; i++)
        {
            int kind = rnd.Next(10);
            if (kind < 6) sb.Append((char)rnd.Next(0x20, 0x7F));
            else if (kind < 8) sb.Append((char)rnd.Next(0x3041, 0x3097));
            else if (kind < 9) sb.Append((char)rnd.Next(0x4E00, 0x9FA0));
            else sb.Append(char.ConvertFromUtf32(rnd.Next(0x1F300, 0x1F600)));
        }
        return sb.ToString();
    }

    static int RandomInt(Random rnd)
    {
        switch (rnd.Next(4))
        {
            case 0: return int.MinValue + rnd.Next(3);
            case 1: return int.MaxValue - rnd.Next(3);
            default: return rnd.Next(-1000, 1000);
        }
    }

    static void InsertOnly(Random rnd)
    {
        var longKeys = new Dictionary<string, bool>();
        foreach (int n in new[] { 0, 1, 127, 128, 255, 256, 257, 1000, 3000, 20000 })
            longKeys.Add(new string((char)('a' + n % 26), n), n % 2 == 0);
        Emit("insert_long_keys", longKeys, "bool");

        var odd = new Dictionary<string, bool>();
        foreach (string k in new[] { "\t", "\n\r", "\"quoted\"", "back\\slash", "\u0001\u001f", "\u007f", " ", "\uD83D\uDD11", "\u00e9t\u00e9" })
            odd.Add(k, k.Length % 2 == 0);
        Emit("insert_odd_characters", odd, "bool");

        foreach (int count in new[] { 1, 2, 3, 4, 7, 8, 17, 18, 37, 38, 89, 90, 197, 198, 431, 432, 919, 920 })
        {
            var d = new Dictionary<string, bool>();
            for (int i = 0; i < count; i++) d.Add("k" + i.ToString(CultureInfo.InvariantCulture), i % 3 != 0);
            Emit("insert_count_" + count.ToString(CultureInfo.InvariantCulture), d, "bool");
        }

        var big = new Dictionary<string, bool>();
        for (int i = 0; i < 5000; i++) big.Add("bg_game01_01 Event" + i.ToString(CultureInfo.InvariantCulture) + " Object kuroha_item", i % 2 == 0);
        Emit("insert_big_5000", big, "bool");

        for (int c = 0; c < 24; c++)
        {
            int count = rnd.Next(0, 700);
            if (c % 2 == 0)
            {
                var d = new Dictionary<string, bool>();
                while (d.Count < count) { string k = RandomKey(rnd, 40); if (!d.ContainsKey(k)) d.Add(k, rnd.Next(2) == 1); }
                Emit("insert_random_bool_" + c.ToString(CultureInfo.InvariantCulture), d, "bool");
            }
            else
            {
                var d = new Dictionary<string, int>();
                while (d.Count < count) { string k = RandomKey(rnd, 40); if (!d.ContainsKey(k)) d.Add(k, RandomInt(rnd)); }
                Emit("insert_random_int_" + c.ToString(CultureInfo.InvariantCulture), d, "int");
            }
        }
    }

    static void Mutated(Random rnd)
    {
        for (int c = 0; c < 12; c++)
        {
            var d = new Dictionary<string, int>();
            var keys = new List<string>();
            for (int step = 0; step < 400; step++)
            {
                int action = rnd.Next(10);
                if (action < 6 || keys.Count == 0)
                {
                    string k = RandomKey(rnd, 12);
                    if (!d.ContainsKey(k)) keys.Add(k);
                    d[k] = RandomInt(rnd);
                }
                else if (action < 9)
                {
                    int at = rnd.Next(keys.Count);
                    d.Remove(keys[at]);
                    keys.RemoveAt(at);
                }
                else if (rnd.Next(8) == 0)
                {
                    d.Clear();
                    keys.Clear();
                }
            }
            Emit("mutated_int_" + c.ToString(CultureInfo.InvariantCulture), d, "int");
            var flags = new Dictionary<string, bool>();
            foreach (var kv in d) flags[kv.Key] = kv.Value % 2 == 0;
            for (int i = 0; i < 30 && keys.Count > 0; i++) { int at = rnd.Next(keys.Count); flags.Remove(keys[at]); keys.RemoveAt(at); }
            flags["late"] = true;
            Emit("mutated_bool_" + c.ToString(CultureInfo.InvariantCulture), flags, "bool");
        }
    }

    static int Main(string[] args)
    {
        if (args.Length >= 1 && args[0] == "read")
        {
            var files = new string[args.Length - 1];
            Array.Copy(args, 1, files, 0, files.Length);
            try { return Read(files); }
            catch (Exception e) { Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message); return 1; }
        }
        if (args.Length != 2 || args[0] != "write")
        {
            Console.Error.WriteLine("usage: mono nrbf_cases.exe write OUTDIR | read FILE.b64.txt...");
            return 2;
        }
        outDir = args[1];
        Directory.CreateDirectory(outDir);
        var rnd = new Random(20240613);
        InsertOnly(rnd);
        Mutated(rnd);
        return 0;
    }
}
